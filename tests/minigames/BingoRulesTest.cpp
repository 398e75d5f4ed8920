// Bingo's tables, its card layout and patterns, and the balls of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/bingo/BingoRules.h"
#include "platform/base/Random.h"

namespace quibb {
namespace {

// Checks the fixed tables first, then cards and draws, repeating their properties over hundreds of
// seeds instead of comparing with one known result. A card is 25 cells, a cell's column is its
// index modulo 5, and patterns are referred to by their index in one list. Generating a card picks
// planned patterns, AddPlannedNumbers collects their numbers in a set, and DrawNumbers has to
// include that whole set in the draw.
TEST(BingoTables, PayoutAndPaceByCardSetting) {
    const uint64_t win[14] = {0, 1, 2, 4, 6, 8, 10, 15, 20, 30, 40, 50, 75, 100};
    for (int n = 0; n < 14; ++n) EXPECT_EQ(BingoTables::SingleWin(n), win[n]) << n;
    EXPECT_EQ(BingoTables::SingleWin(14), 100u);
    struct Case {
        int setting, cards;
        float interval;
    };
    // Settings outside 1 to 3, here 0 and 9, fall back to one card and its 3.5 seconds. Setting 3
    // means four cards, not three.
    for (const Case& c : {Case{1, 1, 3.5f}, Case{2, 2, 5.0f}, Case{3, 4, 7.5f}, Case{0, 1, 3.5f}, Case{9, 1, 3.5f}}) {
        EXPECT_EQ(BingoTables::BingoMultiplier(c.setting), c.cards) << c.setting;
        EXPECT_EQ(BingoTables::BallInterval(c.setting), c.interval) << c.setting;
    }
}

// A band ends just before the next one starts: 2499 still plans 1 bingo, 2500 plans 2. From 5057
// on nothing is planned, so the count of 0 sits at the top of the range and not at a roll of 0.
TEST(BingoTables, PlannedCountBands) {
    struct Case {
        int32_t r, count;
    };
    for (const Case& c :
         {Case{0, 1}, Case{2499, 1}, Case{2500, 2}, Case{4599, 2}, Case{4600, 3}, Case{4849, 3}, Case{4850, 4},
          Case{4950, 5}, Case{5000, 6}, Case{5025, 7}, Case{5035, 8}, Case{5045, 9}, Case{5050, 9}, Case{5051, 10},
          Case{5053, 11}, Case{5055, 12}, Case{5056, 13}, Case{5057, 0}, Case{9999, 0}})
        EXPECT_EQ(BingoTables::PlannedCount(c.r), c.count) << c.r;
}

// The order matters, because planned patterns and current wins are kept by index. Rows and columns
// are listed from the far side, index 0 being cells 20 to 24, and the corners at 11 sit between
// the two diagonals.
TEST(BingoCard, ThePatternsAreTheRowsColumnsDiagonalsAndCorners) {
    const auto& all = BingoCard::Patterns();
    auto p = [&](size_t i) { return std::vector<int>(all[i].begin(), all[i].end()); };
    EXPECT_EQ(p(0), (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_EQ(p(4), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p(5), (std::vector<int>{4, 9, 14, 19, 24}));
    EXPECT_EQ(p(9), (std::vector<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(p(10), (std::vector<int>{20, 16, 12, 8, 4}));
    EXPECT_EQ(p(11), (std::vector<int>{0, 4, 20, 24}));
    EXPECT_EQ(p(12), (std::vector<int>{24, 18, 12, 6, 0}));
}

TEST(BingoCard, GenerationKeepsColumnsDistinctNumbersChestsAndPlannedPatterns) {
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Random::Seed(seed);
        BingoCard card;
        const int chests = 3 + static_cast<int>(seed % 3);
        card.Generate(chests);
        std::set<int32_t> seen;
        for (int cell = 0; cell < 25; ++cell) {
            const int32_t x = card.numbers[static_cast<size_t>(cell)];
            const int col = cell % 5;
            ASSERT_GE(x, col * 15 + 1) << seed;
            ASSERT_LE(x, col * 15 + 15) << seed;
            ASSERT_TRUE(seen.insert(x).second) << seed;
            ASSERT_EQ(card.state[static_cast<size_t>(cell)], card.chest[static_cast<size_t>(cell)] ? 1 : 0);
        }
        ASSERT_EQ(std::count(card.chest.begin(), card.chest.end(), true), chests) << seed;
        ASSERT_EQ(static_cast<int32_t>(card.randomPatterns.size()), card.bingosCount) << seed;
        std::set<int32_t> planned;
        card.AddPlannedNumbers(planned);
        for (int32_t p : card.randomPatterns)
            for (int cell : BingoCard::Patterns()[static_cast<size_t>(p)])
                ASSERT_TRUE(planned.count(card.numbers[static_cast<size_t>(cell)]));
    }
}

TEST(BingoBalls, EveryPlannedNumberIsAmongThe33BallsOrTheUnion) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random::Seed(seed);
        std::set<int32_t> planned;
        const int cards = 1 << (seed % 3);
        for (int k = 0; k < cards; ++k) {
            BingoCard card;
            card.Generate(4);
            // Patterns 0 to 4 are the five rows, so this plans 25 numbers a card. With several
            // cards the union can pass 33, and then the draw grows to hold it all.
            if (seed % 7 == 0) card.randomPatterns = {0, 1, 2, 3, 4};  // a whole card planned
            card.AddPlannedNumbers(planned);
        }
        const auto drawn = BingoBalls::DrawNumbers(planned, 33);
        ASSERT_EQ(drawn.size(), std::max<size_t>(33, planned.size())) << seed;
        const std::set<int32_t> distinct(drawn.begin(), drawn.end());
        ASSERT_EQ(distinct.size(), drawn.size()) << seed;
        for (int32_t x : planned) ASSERT_TRUE(distinct.count(x)) << seed;
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), 75);
    }
}

TEST(BingoBalls, DrawingMoreThanTheNumbersLeftStopsAt75) {
    Random::Seed(3);
    std::vector<int32_t> drawn;
    for (int32_t x = 1; x <= 70; ++x) drawn.push_back(x);
    BingoBalls::DrawWithoutClearing(drawn, 3);
    EXPECT_EQ(drawn.size(), 73u);
    // Just 2 numbers are left here, so a request for 1,000 has to end after adding them instead of
    // searching on for a free one.
    BingoBalls::DrawWithoutClearing(drawn, 1000);
    EXPECT_EQ(drawn.size(), 75u);
    EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()).size(), 75u);
}

TEST(BingoCard, MarkingCompletesPatternsOnceAndTheCentreCanCompleteTwoDiagonals) {
    BingoCard card;
    Random::Seed(8);
    // Without chests an unmarked cell stays at state 0, which the check on cell 1 below relies on.
    card.Generate(0);
    for (int cell : {0, 4, 20}) card.Mark(cell);
    EXPECT_FALSE(card.CheckWin());
    card.Mark(24);
    EXPECT_TRUE(card.CheckWin()) << "four corners";
    EXPECT_FALSE(card.CheckWin()) << "a pattern counts once";
    for (int cell : {6, 18, 8, 16}) card.Mark(cell);
    EXPECT_FALSE(card.CheckWin());
    // Both diagonals lack just cell 12 at this point. One mark completes the two, CheckWin answers
    // true once, and the count goes from 1 to 3.
    card.Mark(12);
    EXPECT_TRUE(card.CheckWin());
    EXPECT_EQ(card.AchievedBingosCount(), 3);
    EXPECT_TRUE(card.currentWins[10] && card.currentWins[12] && card.currentWins[11]);
    card.MarkBingoBackgrounds();
    EXPECT_EQ(card.state[12], 2);
    EXPECT_EQ(card.state[1], 0);
    EXPECT_FALSE(card.AllSelected());
    // Cells already marked are marked again here, and the count still ends at 13, one for each
    // pattern.
    for (int cell = 0; cell < 25; ++cell) card.Mark(cell);
    EXPECT_TRUE(card.AllSelected());
    card.CheckWin();
    EXPECT_EQ(card.AchievedBingosCount(), 13);
}

}  // namespace
}  // namespace quibb
