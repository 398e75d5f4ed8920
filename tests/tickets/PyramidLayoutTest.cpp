// The Pyramid card's rows: the count tables, the payouts, the carousel's symbols and the layout with its chests.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/base/Random.h"
#include "support/QuietLog.h"
#include "tickets/PyramidLayout.h"

namespace quibb {
namespace {

// These tests drive the static row tables of PyramidRules with fixed draws, then check whole
// random layouts built from them. Rows count from 0, the seven-cell row, up to 6, the single cell.
// A layout keeps the same facts in several arrays (symbols, counts per row, searched cells,
// chests, multipliers), so most layout tests compare one array against another after Generate or
// RegenerateFromRow. The fixture seeds Random before a test and clears its script afterwards,
// which keeps draws repeatable and stops scripted values reaching the next test.
struct PyramidLayoutTest : ::testing::Test {
    void SetUp() override { Random::Seed(7); }
    void TearDown() override { Random::ClearScript(); }
    test::QuietLog quiet;
};

TEST(PyramidRows, RowsStartWhereTheCardSaysAndHoldSevenDownToOneCell) {
    // Each pair is first cell and cell count, so a row starts where the one before ends: 7 + 6 =
    // 13, 13 + 5 = 18, up to the single cell 27 of the 28.
    const std::pair<int, int> expected[7] = {{0, 7}, {7, 6}, {13, 5}, {18, 4}, {22, 3}, {25, 2}, {27, 1}};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(PyramidRules::GetRowItemsRange(r), expected[r]) << r;
    // A row outside 0 to 6 gives an empty range, so a loop over its cells runs zero times.
    EXPECT_EQ(PyramidRules::GetRowItemsRange(-1), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(PyramidRules::GetRowItemsRange(7), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(PyramidRules::GetRowFromItemIdx(6), 0);
    EXPECT_EQ(PyramidRules::GetRowFromItemIdx(7), 1);
    EXPECT_EQ(PyramidRules::GetRowFromItemIdx(27), 6);
    EXPECT_EQ(PyramidRules::GetRowFromItemIdx(28), 0) << "no row: 0";
}

TEST(PyramidRows, TheBoundsOfRowZeroAndRowSixAreExclusiveAndRowZeroNeverHoldsTwo) {
    struct Case {
        int row, r, count;
    };
    // The cases sit on both sides of each change. In row 0 the draw 0 gives 7 symbols, 1 to 5 give
    // 6, 6 to 125 give 5, and from 4576 on there are none. Row 6 holds its symbol for the 600
    // draws 0 to 599.
    for (const Case& c :
         {Case{0, 0, 7}, Case{0, 1, 6}, Case{0, 5, 6}, Case{0, 6, 5}, Case{0, 125, 5}, Case{0, 126, 4}, Case{0, 325, 4},
          Case{0, 326, 3}, Case{0, 1325, 3}, Case{0, 1326, 1}, Case{0, 4575, 1}, Case{0, 4576, 0}, Case{0, 9999, 0},
          Case{6, 0, 1}, Case{6, 599, 1}, Case{6, 600, 0}, Case{6, 9999, 0}, Case{7, 0, 0}, Case{-1, 0, 0}})
        EXPECT_EQ(PyramidRules::CountForDraw(c.row, c.r), c.count) << "row " << c.row << " r " << c.r;
    // The cases above touch only the edges, so this sweep proves that no draw in between gives
    // two.
    for (int r = 0; r < 10000; ++r) EXPECT_NE(PyramidRules::CountForDraw(0, r), 2) << r;
}

TEST(PyramidRows, PayoutsByRowAndCount) {
    struct Case {
        int row, count;
        float multiplier;
    };
    // A count larger than the row has cells pays 0, as with two symbols in row 6 or seven in row
    // 1, and so does a row that does not exist.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 1, 1.25f}, Case{0, 7, 500}, Case{1, 1, 1.5f}, Case{1, 6, 100}, Case{2, 3, 8},
          Case{3, 4, 100}, Case{4, 2, 10}, Case{5, 2, 25}, Case{6, 1, 15}, Case{6, 2, 0}, Case{1, 7, 0}, Case{7, 1, 0}})
        EXPECT_FLOAT_EQ(PyramidRules::Payout(c.row, c.count), c.multiplier) << c.row << "/" << c.count;
}

TEST(PyramidRows, CarouselPositionsWrapOntoTheNineSymbols) {
    struct Case {
        int position, symbol;
    };
    // The symbol is the position minus one, wrapped into 0 to 8: 12 gives 11 and so 2, while -1
    // gives -2 and so 7. A plain C++ remainder would stay negative there.
    for (const Case& c : {Case{0, 8}, Case{1, 0}, Case{9, 8}, Case{10, 0}, Case{12, 2}, Case{-1, 7}, Case{-9, 8}})
        EXPECT_EQ(PyramidRules::SearchedSymbolFor(c.position), c.symbol) << c.position;
}

TEST_F(PyramidLayoutTest, EveryLayoutStoresItsCountsAndARowWithoutTheSymbolEndsEveryRowAbove) {
    for (int run = 0; run < 300; ++run) {
        PyramidLayout l;
        ASSERT_TRUE(l.Generate(5, 9, 3, false));
        // Position 5 on the carousel is symbol 4, the value counted in the cells below.
        EXPECT_EQ(l.randomSpriteToSearch, 4);
        int top = -1;
        bool broken = false;
        for (int r = 0; r < 7; ++r) {
            const int n = l.winSymbolsPerRow[static_cast<size_t>(r)];
            EXPECT_EQ(static_cast<int>(l.itemsToFadeInPyramid[static_cast<size_t>(r)].size()), n);
            EXPECT_FLOAT_EQ(l.winMultiplyPerLevel[static_cast<size_t>(r)], PyramidRules::Payout(r, n));
            // Checked before the flag is updated, so the first empty row passes and only the rows
            // above it must be empty.
            if (broken) {
                EXPECT_EQ(n, 0) << "row " << r << " above a row without the symbol";
            }
            if (n == 0) broken = true;
            if (n > 0) top = r;
            const auto [first, cells] = PyramidRules::GetRowItemsRange(r);
            int shown = 0;
            for (int c = first; c < first + cells; ++c) shown += l.symbols[static_cast<size_t>(c)] == 4;
            EXPECT_EQ(shown, n) << "only the drawn cells show the searched symbol";
        }
        // Nothing follows an empty row, so the highest row with the symbol is also the end of the
        // run, and -1 stands for an empty row 0.
        EXPECT_EQ(l.pyramid_MaxWinLevel, top);
    }
}

// A layout whose rows 0 and 1 hold the symbol and row 2 does not, found by drawing layouts.
PyramidLayout BrokenAtRowTwo(int chests) {
    for (int run = 0; run < 10000; ++run) {
        PyramidLayout l;
        l.Generate(4, 9, chests, false);
        if (l.winSymbolsPerRow[0] > 0 && l.winSymbolsPerRow[1] > 0 && l.winSymbolsPerRow[2] == 0) return l;
    }
    // ASSERT macros need a void function, so the failure is only recorded here and the caller runs
    // on with a default layout.
    ADD_FAILURE() << "no layout broke at row 2";
    return {};
}

TEST_F(PyramidLayoutTest, ARowTwoWithoutTheSymbolStopsTheRunAtRowOne) {
    const PyramidLayout l = BrokenAtRowTwo(0);
    for (int r = 2; r < 7; ++r) {
        EXPECT_EQ(l.winSymbolsPerRow[static_cast<size_t>(r)], 0);
        EXPECT_FLOAT_EQ(l.winMultiplyPerLevel[static_cast<size_t>(r)], 0);
    }
    EXPECT_EQ(l.pyramid_MaxWinLevel, 1);
}

TEST_F(PyramidLayoutTest, TheTutorialPutsOneSymbolInRowZeroAndNoSymbolZeroAmongTheFillers) {
    for (int run = 0; run < 100; ++run) {
        PyramidLayout l;
        l.Generate(2, 9, 0, true);
        ASSERT_EQ(l.randomSpriteToSearch, 1);
        EXPECT_EQ(l.winSymbolsPerRow[0], 1);
        for (int s : l.symbols) EXPECT_NE(s, 0);
    }
}

TEST_F(PyramidLayoutTest, ChestsGoOnlyOnCellsWithoutTheSymbolAndAreFiledByRow) {
    for (int run = 0; run < 200; ++run) {
        PyramidLayout l;
        // Positions 0 to 11 take every one of the nine symbols as the searched one, including both
        // wraps.
        l.Generate(run % 12, 9, 5, false);
        EXPECT_EQ(l.ChestCount(), 5);
        // A cell filed twice would collapse in the set, so a size of 5 proves five different
        // cells.
        std::set<int> chests;
        for (int r = 0; r < 7; ++r)
            for (int c : l.pyramidChestsRef[static_cast<size_t>(r)]) {
                EXPECT_EQ(PyramidRules::GetRowFromItemIdx(c), r);
                EXPECT_EQ(l.symbols[static_cast<size_t>(c)], PyramidLayout::kChest);
                chests.insert(c);
                for (const auto& row : l.itemsToFadeInPyramid)
                    EXPECT_EQ(std::count(row.begin(), row.end(), c), 0) << "a chest on a searched cell";
            }
        EXPECT_EQ(chests.size(), 5u);
    }
}

TEST_F(PyramidLayoutTest, FewerThanTwoSymbolsAreRefused) {
    PyramidLayout l;
    // A known fill shows whether the refused call wrote to the cells.
    l.symbols.fill(4);
    EXPECT_FALSE(l.Generate(1, 1, 3, false));
    EXPECT_EQ(l.symbols[0], 4) << "nothing changed";
}

TEST_F(PyramidLayoutTest, ALastChanceDealsTheFailedRowAndAboveAgainAndKeepsTheChestsBelow) {
    for (int run = 0; run < 200; ++run) {
        PyramidLayout l = BrokenAtRowTwo(4);
        ASSERT_EQ(l.pyramid_MaxWinLevel, 1);
        int below = 0;
        for (int r = 0; r < 2; ++r) below += static_cast<int>(l.pyramidChestsRef[static_cast<size_t>(r)].size());
        // Cells 0 to 12 are rows 0 and 1. They are copied because RegenerateFromRow changes the
        // layout in place.
        const auto rowsBelow = std::vector<int>(l.symbols.begin(), l.symbols.begin() + 13);
        const auto countsBelow = std::vector<int32_t>(l.winSymbolsPerRow.begin(), l.winSymbolsPerRow.begin() + 2);
        // The 4 is the number for the whole card: if three chests lie in rows 0 and 1, only one is
        // dealt to the rows above.
        l.RegenerateFromRow(2, 4);
        EXPECT_EQ(std::vector<int>(l.symbols.begin(), l.symbols.begin() + 13), rowsBelow) << "rows 0 and 1 stay";
        EXPECT_EQ(std::vector<int32_t>(l.winSymbolsPerRow.begin(), l.winSymbolsPerRow.begin() + 2), countsBelow);
        int dealt = 0;
        for (int r = 2; r < 7; ++r) {
            for (int c : l.pyramidChestsRef[static_cast<size_t>(r)]) EXPECT_GE(c, 13);
            dealt += static_cast<int>(l.pyramidChestsRef[static_cast<size_t>(r)].size());
        }
        EXPECT_EQ(below + dealt, 4) << "the chests of the rows dealt again are placed again";
        int top = -1;
        // Counting starts at row 2, so the level is -1 when that row fails again, although rows 0
        // and 1 still hold the symbol.
        for (int r = 2; r < 7 && l.winSymbolsPerRow[static_cast<size_t>(r)] > 0; ++r) top = r;
        EXPECT_EQ(l.pyramid_MaxWinLevel, top) << "the run that starts at the dealt row";
        int shownChests = 0;
        // A chest mark left behind in a row dealt again would push this count past 4.
        for (int s : l.symbols) shownChests += s == PyramidLayout::kChest;
        EXPECT_EQ(shownChests, 4);
    }
}

TEST_F(PyramidLayoutTest, ATopRowLastChanceWhoseCellTookTheSymbolPlacesNoChestThere) {
    // Rows 0 to 5 hold the symbol (1); the top cell failed and holds the only chest.
    PyramidLayout l;
    l.randomSpriteToSearch = 1;
    l.symbols.fill(0);
    for (int r = 0; r < 6; ++r) {
        l.winSymbolsPerRow[static_cast<size_t>(r)] = 1;
        const int c = PyramidRules::GetRowItemsRange(r).first;
        l.symbols[static_cast<size_t>(c)] = 1;
        l.itemsToFadeInPyramid[static_cast<size_t>(r)] = {c};
    }
    // Row 6 has no cell but 27, so once the symbol lands there the chest has nowhere to go. The
    // cell and the chest list are set together to agree.
    l.symbols[27] = PyramidLayout::kChest;
    l.pyramidChestsRef[6] = {27};
    // A draw of 0 lies below 600, so row 6 gets its one symbol.
    Random::Script({0});
    l.RegenerateFromRow(6, 1);
    EXPECT_EQ(l.symbols[27], l.randomSpriteToSearch);
    EXPECT_TRUE(l.pyramidChestsRef[6].empty()) << "given up after its tries";
    EXPECT_EQ(l.pyramid_MaxWinLevel, 6);
}

TEST(PyramidMultipliers, SumsOverTheRows) {
    PyramidLayout l;
    // The sum up to a level includes that level: 1.25 + 1.5 = 2.75 for level 1, and the 2 of row 2
    // brings the total to 4.75. Level -1, a run that never began, sums to 0.
    l.winMultiplyPerLevel = {1.25f, 1.5f, 2, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(l.Pyramid_GetWinMultiplierPerLevel(1), 1.5f);
    EXPECT_FLOAT_EQ(l.Pyramid_GetWinMultiplierUpToLevel(1), 2.75f);
    EXPECT_FLOAT_EQ(l.Pyramid_GetWinMultiplierUpToLevel(-1), 0);
    EXPECT_FLOAT_EQ(l.Pyramid_GetWinMultiplierAllLevels(), 4.75f);
}

}  // namespace
}  // namespace quibb
