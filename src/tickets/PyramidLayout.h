#pragma once
// The Pyramid card's rows: 28 cells stacked in seven rows (7 at the bottom, row 0, up to 1 at the top, row 6). The
// player picks a symbol; each row holds it in zero or more cells and pays a multiplier by how many. A row without
// the symbol ends the climb, so every row above it holds none. Some cells hold chests instead of symbols.
//
// PyramidLayout is the card's Pyramid state as plain values (which symbol each cell shows, the searched symbol,
// the counts and multipliers per row, the searched-symbol and chest cells of each row); the card (Ticket) writes it
// into its cells. Every draw goes through the shared Random.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace quibb {

struct PyramidRules {
    static constexpr int kRows = 7, kCells = 28;
    // The symbols on the carousel and on the card.
    static constexpr int kSymbols = 9;
    // A layout gives up placing chests after this many candidate cells.
    static constexpr int kChestTries = 5000;
    static constexpr std::array<int, kRows> rowStart{0, 7, 13, 18, 22, 25, 27};

    // (first cell, cell count) of a row; (0, 0) for any other row.
    static std::pair<int, int> GetRowItemsRange(int row);
    // The row holding a cell, 0 when none.
    static int GetRowFromItemIdx(int cell);
    // The symbol count of a row for one draw r of 0..9999: the first count whose bound r is below; 0 past them all
    // and for rows outside 0 to 6.
    static int CountForDraw(int row, int r);
    // A fresh draw of CountForDraw.
    static int PyramidProbabilitySymbolCount(int row);
    // The multiplier of a row holding `count` symbols; 0 outside the table.
    static float Payout(int row, int count);
    // The searched symbol for a carousel position: 8 for 0, else (position - 1) mod 9, never negative.
    static int SearchedSymbolFor(int position);
};

class PyramidLayout {
public:
    // What a cell shows in place of a symbol when it holds a chest.
    static constexpr int kChest = -1;

    std::array<int, PyramidRules::kCells> symbols{};
    int32_t randomSpriteToSearch = 0;
    std::array<int32_t, PyramidRules::kRows> winSymbolsPerRow{};
    std::array<float, PyramidRules::kRows> winMultiplyPerLevel{};
    // The highest row of the unbroken run of rows holding the symbol; -1 when the run's first row has none.
    int32_t pyramid_MaxWinLevel = -1;
    // Per row: the cells with the searched symbol (in the order drawn) and the chest cells.
    std::array<std::vector<int>, PyramidRules::kRows> itemsToFadeInPyramid{};
    std::array<std::vector<int>, PyramidRules::kRows> pyramidChestsRef{};

    // Lays the card out for the picked carousel position with `symbolCount` symbols (at least 2) and `chests`
    // chests; the tutorial puts exactly one searched symbol in row 0 and no symbol 0 among the fillers. False (and
    // nothing changed) for fewer than 2 symbols.
    bool Generate(int pickedPosition, int symbolCount, int chests, bool tutorial);
    // The last chance: deals the rows from startRow up again (the row below keeps its count) and places again the
    // chests those rows held; chests of the rows below stay.
    void RegenerateFromRow(int startRow, int chests);

    float Pyramid_GetWinMultiplierPerLevel(int row) const;
    float Pyramid_GetWinMultiplierUpToLevel(int row) const;
    float Pyramid_GetWinMultiplierAllLevels() const;
    int32_t Pyramid_GetMaxLevel() const { return pyramid_MaxWinLevel; }
    int ChestCount() const;

private:
    // Places up to `chests` chests: the first candidate from [firstLo, firstHi), the later ones from [lo, 28).
    int PlaceChests(int chests, int firstLo, int firstHi, int lo);
    // Deals one row its count: multiplier, searched cells and the run's top row.
    void DealRow(int row, int count);
    int symbolCount_ = PyramidRules::kSymbols;
};

}  // namespace quibb
