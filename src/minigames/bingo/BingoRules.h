#pragma once
// Bingo's tables and its cards: the bets and their unlock levels, the chest options, the card settings with their
// ball pace, the payout by completed patterns, the thirteen patterns, the planned-bingo draw, the layout of a card
// so that its planned patterns are all among the balls, and the balls of a game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace quibb {

struct BingoTables {
    static constexpr std::array<uint64_t, 11> bingoBets{2000,   5000,   10000,   25000,   50000,  100000,
                                                        250000, 500000, 1000000, 2000000, 5000000};
    static constexpr std::array<int32_t, 11> bingoBetsUnlockLevel{0, 4, 8, 11, 14, 22, 30, 40, 60, 74, 91};
    static constexpr std::array<uint64_t, 4> bingoBetsGemsBase{0, 5, 25, 100};
    static constexpr std::array<int32_t, 4> bingoCaseGems{3, 4, 4, 5};
    // Multiples of the bet per card, by the patterns completed on it (0..13).
    static constexpr std::array<uint64_t, 14> BingoSingleWin{0, 1, 2, 4, 6, 8, 10, 15, 20, 30, 40, 50, 75, 100};
    static constexpr int kBets = 11, kChestOptions = 4, kPatterns = 13, kBallsMin = 33, kMaxNumber = 75;
    // Extra balls: one for a rewarded video, three for this many diamonds.
    static constexpr int kExtraBallsVideo = 1, kExtraBallsDiamonds = 3;
    static constexpr uint64_t kExtraBallsPrice = 10;

    // Cards for a card setting: 1, 2 or 4 for settings 1, 2, 3; any other setting counts as 1.
    static int BingoMultiplier(int fieldSettings) { return fieldSettings == 2 ? 2 : (fieldSettings == 3 ? 4 : 1); }
    // Seconds between balls for a card setting: 3.5, 5 or 7.5 (any other setting 3.5).
    static float BallInterval(int fieldSettings) {
        return fieldSettings == 2 ? 5.0f : (fieldSettings == 3 ? 7.5f : 3.5f);
    }
    // The payout multiple of one card; a count above 13 pays as 13.
    static uint64_t SingleWin(int32_t patterns) {
        return BingoSingleWin[static_cast<std::size_t>(patterns < 0 ? 0 : (patterns > 13 ? 13 : patterns))];
    }
    // The planned bingos of a card for one draw r of 0..9999.
    static int32_t PlannedCount(int32_t r);
};

// One 5 x 5 card: cell c + 5 r holds the number of row r and column c; column c holds numbers of c x 15 + 1 ..
// c x 15 + 15.
class BingoCard {
public:
    static constexpr int kCells = 25;
    // One pattern: its cell indexes (row-major); the four-corner pattern has four cells.
    struct Pattern {
        std::array<int, 5> cells;
        int size;
        const int* begin() const { return cells.data(); }
        const int* end() const { return cells.data() + size; }
    };
    static const std::array<Pattern, 13>& Patterns();

    // Lays the card out with `chests` chest cells (at most 5): planned bingos drawn, their patterns picked, numbers
    // drawn column by column.
    void Generate(int chests);

    std::array<int32_t, kCells> numbers{};
    std::array<bool, kCells> chest{};
    std::array<bool, kCells> marked{};
    // 0 plain, 1 chest, 2 part of a completed pattern.
    std::array<int32_t, kCells> state{};
    std::array<bool, 13> currentWins{};
    std::set<int32_t> randomPatterns;
    int32_t bingosCount = 0;

    // Adds the numbers of the planned patterns.
    void AddPlannedNumbers(std::set<int32_t>& into) const;
    // Sets the flag of every pattern newly complete; true when any was.
    bool CheckWin();
    int32_t AchievedBingosCount() const;
    bool AllSelected() const;
    // Every cell of a completed pattern takes state 2.
    void MarkBingoBackgrounds();
    // Marks a cell: a chest or a pattern mark disappears (state 0).
    void Mark(int cell);
    // The cell holding a number; -1 when none.
    int CellOf(int32_t number) const;
};

// The balls of a game.
class BingoBalls {
public:
    // Every planned number, then random numbers up to `minimum` balls, shuffled.
    static std::vector<int32_t> DrawNumbers(const std::set<int32_t>& planned, int minimum);
    // Appends `count` numbers not drawn yet; never more than there are numbers left, so it always ends.
    static void DrawWithoutClearing(std::vector<int32_t>& drawn, int count);
};

}  // namespace quibb
