/*
 * Deals the Bingo cards and draws the balls. Generate gives a card its chests, its numbers and a
 * random set of patterns planned to be completable; the numbers of those patterns are collected
 * with AddPlannedNumbers and passed to DrawNumbers, which puts them all into the draw and fills up
 * with random ones. During play, Mark records a cell and CheckWin then looks for newly completed
 * patterns. Cells are indexed 0 to 24 as column plus five times row, and a pattern's index means
 * the same in Patterns, randomPatterns and currentWins.
 */
#include "minigames/bingo/BingoRules.h"

#include <algorithm>

#include "core/GameUtils.h"
#include "platform/base/Random.h"

namespace quibb {

// Each band holds the last roll it covers, so the bands must stay in ascending order. A roll of
// 2499 gives 1, 2500 falls through to the second band and gives 2, and only 5056 gives 13. Rolls
// from 5057 up plan no bingo.
int32_t BingoTables::PlannedCount(int32_t r) {
    struct Band {
        int32_t last;
        int32_t count;
    };
    static constexpr std::array<Band, 13> bands{{{2499, 1},
                                                 {4599, 2},
                                                 {4849, 3},
                                                 {4949, 4},
                                                 {4999, 5},
                                                 {5024, 6},
                                                 {5034, 7},
                                                 {5044, 8},
                                                 {5050, 9},
                                                 {5052, 10},
                                                 {5054, 11},
                                                 {5055, 12},
                                                 {5056, 13}}};
    for (const Band& b : bands)
        if (r <= b.last) return b.count;
    return 0;
}

namespace {

constexpr int At(int r, int c) {
    return c + 5 * r;
}

// The order is rows from the last to the first, columns from the last to the first, a diagonal,
// the four corners and the other diagonal. The corners use four cells; the fifth entry is filler
// to complete the array.
constexpr std::array<BingoCard::Pattern, 13> kPatterns{{
    {{At(4, 0), At(4, 1), At(4, 2), At(4, 3), At(4, 4)}, 5},
    {{At(3, 0), At(3, 1), At(3, 2), At(3, 3), At(3, 4)}, 5},
    {{At(2, 0), At(2, 1), At(2, 2), At(2, 3), At(2, 4)}, 5},
    {{At(1, 0), At(1, 1), At(1, 2), At(1, 3), At(1, 4)}, 5},
    {{At(0, 0), At(0, 1), At(0, 2), At(0, 3), At(0, 4)}, 5},
    {{At(0, 4), At(1, 4), At(2, 4), At(3, 4), At(4, 4)}, 5},
    {{At(0, 3), At(1, 3), At(2, 3), At(3, 3), At(4, 3)}, 5},
    {{At(0, 2), At(1, 2), At(2, 2), At(3, 2), At(4, 2)}, 5},
    {{At(0, 1), At(1, 1), At(2, 1), At(3, 1), At(4, 1)}, 5},
    {{At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0)}, 5},
    {{At(4, 0), At(3, 1), At(2, 2), At(1, 3), At(0, 4)}, 5},
    {{At(0, 0), At(0, 4), At(4, 0), At(4, 4), 0}, 4},
    {{At(4, 4), At(3, 3), At(2, 2), At(1, 1), At(0, 0)}, 5},
}};

}  // namespace

const std::array<BingoCard::Pattern, 13>& BingoCard::Patterns() {
    return kPatterns;
}

void BingoCard::Generate(int chests) {
    chest.fill(false);
    marked.fill(false);
    state.fill(0);
    currentWins.fill(false);
    // The limit keeps the search for a free cell below finite, whatever count is passed in.
    const int n = std::clamp(chests, 0, 5);
    for (int i = 0; i < n; ++i) {
        int cell;
        do {
            const int c = Random::Range(0, 5), r = Random::Range(0, 5);
            cell = c + 5 * r;
        } while (chest[static_cast<size_t>(cell)]);
        chest[static_cast<size_t>(cell)] = true;
    }
    // The patterns must be distinct, and repeated picks are drawn again. A count of 13 takes every
    // pattern there is; a larger one would never let the loop end.
    bingosCount = BingoTables::PlannedCount(Random::Range(0, 10000));
    randomPatterns.clear();
    while (static_cast<int32_t>(randomPatterns.size()) < bingosCount) randomPatterns.insert(Random::Range(0, 13));
    std::array<bool, 76> used{};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            int32_t x;
            do {
                // Each column has its own 15 numbers: column 2 covers 31 to 45, so a roll of 7
                // there gives 38. The centre cell gets a number like any other.
                x = c * 15 + 1 + Random::Range(0, 15);
            } while (used[static_cast<size_t>(x)]);
            used[static_cast<size_t>(x)] = true;
            const size_t cell = static_cast<size_t>(c + 5 * r);
            numbers[cell] = x;
            // State 1 marks an unopened chest, 0 a plain cell, and 2 is set later for cells of a
            // completed pattern.
            state[cell] = chest[cell] ? 1 : 0;
        }
    }
}

// Cells shared by patterns go in once: a planned row and column that cross add nine numbers, not
// ten.
void BingoCard::AddPlannedNumbers(std::set<int32_t>& into) const {
    for (int32_t p : randomPatterns)
        for (int cell : Patterns()[static_cast<size_t>(p)]) into.insert(numbers[static_cast<size_t>(cell)]);
}

// Reports only patterns completed since the last call, as those already won are skipped. It goes
// through all 13 without stopping early, because one mark can complete several: the centre cell
// lies on a row, a column and both diagonals.
bool BingoCard::CheckWin() {
    bool any = false;
    for (size_t p = 0; p < 13; ++p) {
        if (currentWins[p]) continue;
        const auto& cells = Patterns()[p];
        if (std::all_of(cells.begin(), cells.end(), [&](int c) { return marked[static_cast<size_t>(c)]; })) {
            currentWins[p] = true;
            any = true;
        }
    }
    return any;
}

int32_t BingoCard::AchievedBingosCount() const {
    return static_cast<int32_t>(std::count(currentWins.begin(), currentWins.end(), true));
}

bool BingoCard::AllSelected() const {
    return std::all_of(marked.begin(), marked.end(), [](bool m) { return m; });
}

// Repaints every pattern won so far, which is harmless to repeat. No unopened chest is
// overwritten, since a won pattern has only marked cells.
void BingoCard::MarkBingoBackgrounds() {
    for (size_t p = 0; p < 13; ++p)
        if (currentWins[p])
            for (int c : Patterns()[p]) state[static_cast<size_t>(c)] = 2;
}

void BingoCard::Mark(int cell) {
    if (cell < 0 || cell >= kCells) return;
    state[static_cast<size_t>(cell)] = 0;
    chest[static_cast<size_t>(cell)] = false;
    marked[static_cast<size_t>(cell)] = true;
}

int BingoCard::CellOf(int32_t number) const {
    for (int i = 0; i < kCells; ++i)
        if (numbers[static_cast<size_t>(i)] == number) return i;
    return -1;
}

// The minimum never cuts planned numbers. With a minimum of 40, 30 planned numbers get 10 more,
// while 45 planned numbers make a draw of 45.
std::vector<int32_t> BingoBalls::DrawNumbers(const std::set<int32_t>& planned, int minimum) {
    std::vector<int32_t> drawn(planned.begin(), planned.end());
    const int have = static_cast<int>(drawn.size());
    DrawWithoutClearing(drawn, minimum - std::min(have, minimum));
    // The set yields the planned numbers in ascending order and ahead of the fillers, so without
    // the shuffle they would always come first.
    GameUtils::Shuffle(drawn);
    return drawn;
}

// Appends to the list and keeps the order of what is there, so positions already released stay
// valid. It stops early when all 75 numbers are used: with 74 drawn and five asked for, one is
// added.
void BingoBalls::DrawWithoutClearing(std::vector<int32_t>& drawn, int count) {
    std::array<bool, 76> used{};
    for (int32_t x : drawn)
        if (x >= 1 && x <= 75) used[static_cast<size_t>(x)] = true;
    for (int i = 0; i < count; ++i) {
        // Picking from the unused numbers alone means no pick has to be repeated, even near the
        // end of the range.
        std::vector<int32_t> left;
        for (int32_t x = 1; x <= 75; ++x)
            if (!used[static_cast<size_t>(x)]) left.push_back(x);
        if (left.empty()) return;
        const int32_t x = left[static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())))];
        used[static_cast<size_t>(x)] = true;
        drawn.push_back(x);
    }
}

}  // namespace quibb
