/*
 * Deals the card in passes over one array of 28 symbols: first fillers that differ from the
 * searched symbol, then the searched symbol row by row from the bottom, then chests on the filler
 * cells that are left. The order matters, because dealing a row overwrites whatever a drawn cell
 * shows, and placing chests reads the finished symbols. The lookup tables decide how many symbols
 * a row gets and what it pays, and the layout keeps the results per row.
 */
#include "tickets/PyramidLayout.h"

#include <string>

#include "core/NumbersUtils.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace quibb {

namespace {

// Per row, the exclusive bound of r for 7, 6, 5, 4, 3, 2 and 1 symbols; 0 where the count never comes.
constexpr std::array<std::array<int, 7>, PyramidRules::kRows> kCountBounds{{
    {1, 6, 126, 326, 1326, 0, 4576},
    {0, 3, 18, 93, 243, 1243, 4243},
    {0, 0, 1, 16, 66, 466, 3716},
    {0, 0, 0, 1, 26, 226, 3226},
    {0, 0, 0, 0, 1, 101, 2101},
    {0, 0, 0, 0, 0, 1, 1151},
    {0, 0, 0, 0, 0, 0, 600},
}};

// The multiplier per row and symbol count, count 0 first; a row pays for at most as many symbols as it has cells.
constexpr std::array<std::array<float, 8>, PyramidRules::kRows> kPayout{{
    {0, 1.25f, 2, 2.5f, 10, 20, 50, 500},
    {0, 1.5f, 2.5f, 3.5f, 10, 25, 100, 0},
    {0, 2, 4, 8, 20, 100, 0, 0},
    {0, 2.5f, 5, 15, 100, 0, 0, 0},
    {0, 4, 10, 100, 0, 0, 0, 0},
    {0, 8, 25, 0, 0, 0, 0, 0},
    {0, 15, 0, 0, 0, 0, 0, 0},
}};

bool ValidRow(int row) {
    return row >= 0 && row < PyramidRules::kRows;
}

}  // namespace

std::pair<int, int> PyramidRules::GetRowItemsRange(int row) {
    if (!ValidRow(row)) return {0, 0};
    return {rowStart[static_cast<size_t>(row)], kRows - row};
}

// Cell 15 gives row 2, which covers 13 to 17. A cell outside 0 to 27 gets the same answer as the
// bottom row, so the result alone does not show that a cell is valid.
int PyramidRules::GetRowFromItemIdx(int cell) {
    for (int row = 0; row < kRows; ++row) {
        const auto [first, count] = GetRowItemsRange(row);
        if (cell >= first && cell < first + count) return row;
    }
    return 0;
}

// For row 0, r = 200 is past the bounds 1, 6 and 126 but below 326, so k is 3 and the count is 4.
// A bound of 0 is skipped, so that count cannot be drawn.
int PyramidRules::CountForDraw(int row, int r) {
    if (!ValidRow(row)) return 0;
    const auto& bounds = kCountBounds[static_cast<size_t>(row)];
    for (size_t k = 0; k < bounds.size(); ++k)
        if (bounds[k] > 0 && r < bounds[k]) return 7 - static_cast<int>(k);
    return 0;
}

int PyramidRules::PyramidProbabilitySymbolCount(int row) {
    if (!ValidRow(row)) return 0;
    return CountForDraw(row, Random::Range(0, 10000));
}

float PyramidRules::Payout(int row, int count) {
    if (!ValidRow(row) || count < 0 || count > kRows - row) return 0;
    return kPayout[static_cast<size_t>(row)][static_cast<size_t>(count)];
}

// A C++ remainder keeps the sign of the dividend, so a negative position needs kSymbols added: -3
// gives -4, then 5.
int PyramidRules::SearchedSymbolFor(int position) {
    if (position == 0) return 8;
    const int m = (position - 1) % kSymbols;
    return m < 0 ? m + kSymbols : m;
}

// --- the layout ---

void PyramidLayout::DealRow(int row, int count) {
    const size_t r = static_cast<size_t>(row);
    itemsToFadeInPyramid[r].clear();
    winSymbolsPerRow[r] = count;
    winMultiplyPerLevel[r] = PyramidRules::Payout(row, count);
    // A count of 0 leaves pyramid_MaxWinLevel alone. Rows are dealt upwards, so the last row with
    // a symbol sets it; callers put it back to -1 first.
    if (count == 0) return;
    pyramid_MaxWinLevel = row;
    const auto [first, cells] = PyramidRules::GetRowItemsRange(row);
    for (int cell : NumbersUtils::GetListOfRandomUnique(first, first + cells, count)) {
        symbols[static_cast<size_t>(cell)] = randomSpriteToSearch;
        itemsToFadeInPyramid[r].push_back(cell);
    }
}

int PyramidLayout::PlaceChests(int chests, int firstLo, int firstHi, int lo) {
    int placed = 0;
    int candidate = Random::Range(firstLo, firstHi);
    for (int tries = 0; chests > 0 && tries < PyramidRules::kChestTries; ++tries) {
        int& s = symbols[static_cast<size_t>(candidate)];
        // Searched cells and existing chests are refused but still use up a try, so the loop ends
        // even when no filler cell is left.
        if (s != randomSpriteToSearch && s != kChest) {
            s = kChest;
            pyramidChestsRef[static_cast<size_t>(PyramidRules::GetRowFromItemIdx(candidate))].push_back(candidate);
            --chests;
            ++placed;
        }
        candidate = Random::Range(lo, PyramidRules::kCells);
    }
    return placed;
}

bool PyramidLayout::Generate(int pickedPosition, int symbolCount, int chests, bool tutorial) {
    if (symbolCount < 2) {
        Log::Error("Pyramid card: " + std::to_string(symbolCount) + " symbols; a layout needs at least 2");
        return false;
    }
    symbolCount_ = symbolCount;
    const int s = symbolCount;
    randomSpriteToSearch = PyramidRules::SearchedSymbolFor(pickedPosition) % s;
    Log::Debug("PYRAMID SEARCH FOR SPRITE ID: " + std::to_string(pickedPosition));
    Log::Debug("PYRAMID SEARCH FOR SPRITE ID - FIXED: " + std::to_string(randomSpriteToSearch));
    const int low = tutorial ? 1 : 0;
    for (int& cell : symbols) {
        int filler = Random::Range(low, s);
        // A filler equal to the searched symbol moves to a neighbour that stays inside 0 to s - 1:
        // with 9 symbols, 0 becomes 1, 8 becomes 7 and 3 becomes 4.
        if (filler == randomSpriteToSearch) filler = filler == 0 ? 1 : (filler == s - 1 ? s - 2 : filler + 1);
        cell = filler;
    }
    winSymbolsPerRow.fill(0);
    winMultiplyPerLevel.fill(0);
    pyramid_MaxWinLevel = -1;
    for (int row = 0; row < PyramidRules::kRows; ++row) {
        int count = PyramidRules::PyramidProbabilitySymbolCount(row);
        // A zero below forces a zero here, and so on up to the top. The row must therefore be
        // dealt before the next one looks at winSymbolsPerRow.
        if (row > 0 && winSymbolsPerRow[static_cast<size_t>(row - 1)] == 0) count = 0;
        if (row == 0 && tutorial) count = 1;
        DealRow(row, count);
    }
    for (auto& list : pyramidChestsRef) list.clear();
    // The first candidate is one of cells 0 to 7, which is row 0 or the first cell of row 1; later
    // ones come from the whole card.
    PlaceChests(chests, 0, 8, 0);
    return true;
}

void PyramidLayout::RegenerateFromRow(int startRow, int chests) {
    if (!ValidRow(startRow)) return;
    Log::Debug("");
    int replacement = 0;
    // Old chest cells turn into symbol 0, unless that is the searched one; then another symbol is
    // drawn, so that no cell shows the searched symbol undealt.
    if (randomSpriteToSearch == 0) {
        do {
            replacement = Random::Range(0, symbolCount_);
        } while (replacement == randomSpriteToSearch);
    }
    int kept = 0;
    for (int row = 0; row < PyramidRules::kRows; ++row) {
        if (row >= startRow) pyramidChestsRef[static_cast<size_t>(row)].clear();
        const auto [first, cells] = PyramidRules::GetRowItemsRange(row);
        for (int c = first; c < first + cells; ++c) {
            int& s = symbols[static_cast<size_t>(c)];
            if (s != kChest) continue;
            if (row < startRow)
                ++kept;
            else
                s = replacement;
        }
    }
    Log::Debug("Pyramid_RegenerateSymbolsFromRow | Previous case count: " + std::to_string(kept));
    pyramid_MaxWinLevel = -1;
    for (int row = startRow; row < PyramidRules::kRows; ++row) {
        int count = PyramidRules::PyramidProbabilitySymbolCount(row);
        if (row > 0 && winSymbolsPerRow[static_cast<size_t>(row - 1)] == 0) count = 0;
        DealRow(row, count);
    }
    // The argument is the total for the card: with 5 chests and 2 kept below startRow, 3 are
    // placed, from startRow upwards.
    const int toPlace = chests - kept;
    if (toPlace <= 0) return;
    const auto [first, cells] = PyramidRules::GetRowItemsRange(startRow);
    PlaceChests(toPlace, first, first + cells, first);
}

float PyramidLayout::Pyramid_GetWinMultiplierPerLevel(int row) const {
    return ValidRow(row) ? winMultiplyPerLevel[static_cast<size_t>(row)] : 0.0f;
}

// Multipliers add up: 3 symbols in row 0 and 1 in row 1 give 2.5 + 1.5 = 4. A negative row gives
// 0, and a row above 6 gives the full sum.
float PyramidLayout::Pyramid_GetWinMultiplierUpToLevel(int row) const {
    float sum = 0;
    for (int r = 0; r <= row && r < PyramidRules::kRows; ++r) sum += winMultiplyPerLevel[static_cast<size_t>(r)];
    return sum;
}

float PyramidLayout::Pyramid_GetWinMultiplierAllLevels() const {
    return Pyramid_GetWinMultiplierUpToLevel(PyramidRules::kRows - 1);
}

int PyramidLayout::ChestCount() const {
    int n = 0;
    for (const auto& list : pyramidChestsRef) n += static_cast<int>(list.size());
    return n;
}

}  // namespace quibb
