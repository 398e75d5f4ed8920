// FIND_NUMBER_IN_GRID: three numbers to find above a grid of numbers with prizes, and three multiplier labels; a
// grid cell holding one of the numbers to find wins its prize times the multiplier.
#include "core/GameUtils.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

// The first character sorts the cells for LayOut: 00 to 02 are the numbers to find, 10 to 12 the
// multiplier labels, and R1C1 to R3C4 the grid.
CardTemplate Template() {
    CardTemplate t;
    auto& c = t.cells;
    for (int k = 0; k < 3; ++k) c.push_back(CellAt(CellName("0", k), Columns3[k], 2.1f, 0.95f));
    for (int k = 0; k < 3; ++k) c.push_back(CellAt(CellName("1", k), Columns3[k], 1.25f, 0));
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k)
            c.push_back(CellAt(CellName("R", r, k, "C"), Columns4[k - 1], 0.15f - 1.2f * (r - 1), 1.05f));
    return t;
}

// The numbers to find and those in the grid are drawn without repeats from one range, 1 to 98, so
// together they cannot be more than 98. This card needs 3 + 12 = 15.
void Check(KindCheck& c) {
    size_t find = 0, grid = 0;
    for (const auto& cell : c.card.cells) find += cell.name[0] == '0', grid += cell.name[0] == 'R';
    c.Need(find + grid <= 98, "at most 98 numbers to find and grid cells together");
    c.Need(c.distinctPrizes >= 1, "at least one prize");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> toFind, grid, labels;
    size_t rowLength = 0;
    for (SingleWinItemParent* p : t.singleWinItems) {
        auto* c = dynamic_cast<SingleWinItem*>(p);
        if (!c) continue;
        const std::string& name = c->Name();
        if (StartsWith(name, '0')) {
            toFind.push_back(c);
        } else if (StartsWith(name, 'R')) {
            grid.push_back(c);
            // The cells of row 1 give the length used for all rows, here 4. Comparing the whole
            // row token keeps R10C1 from counting as row 1.
            if (RowToken(name) == "1") ++rowLength;
        } else if (StartsWith(name, '1')) {
            labels.push_back(c);
        }
    }
    const bool win = winLevel >= 0;
    // All labels start at 1x, and at most one of them is changed below. A losing card shows a
    // multiplier too.
    for (SingleWinItem* l : labels) l->SetValueOnly(std::string_view("1x"));
    uint64_t m = 1;
    if (!labels.empty()) {
        const uint64_t options[3] = {5, 10, 50};
        m = options[Random::Range(0, 3)];
        // The winning cell shows the prize divided by m, so the division must leave no remainder.
        // A win of 20 with m = 5 shows 4 and a 5x label; with m = 50 it falls back to 20 and the
        // labels stay at 1x.
        if (win && winValue % m != 0) {
            // The card shows what it pays: a prize that is no whole multiple of the multiplier gets none.
            m = 1;
        } else {
            GameUtils::GetRandomItemFromList(labels)->SetValueOnly(std::to_string(m) + "x");
        }
    }
    // Shared by both draws below: a number to find is already marked when the grid is drawn, so no
    // grid cell matches one until the win is placed.
    std::vector<bool> used(100, false);
    std::vector<int> numbers;
    for (int tries = 0; numbers.size() < toFind.size() && tries < Ticket::MaxDrawTries; ++tries) {
        const int v = Random::Range(1, 99);
        if (!used[static_cast<size_t>(v)]) {
            used[static_cast<size_t>(v)] = true;
            numbers.push_back(v);
        }
    }
    if (numbers.size() < toFind.size()) return GaveUp("the numbers to find", t.ID());
    const std::vector<uint64_t> table = Table(t);
    struct Entry {
        int number;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    for (int tries = 0; entries.size() < grid.size() && tries < Ticket::MaxDrawTries; ++tries) {
        const int v = Random::Range(1, 99);
        if (used[static_cast<size_t>(v)]) continue;
        used[static_cast<size_t>(v)] = true;
        entries.push_back({v, table[static_cast<size_t>(Random::Range(0, static_cast<int>(table.size())))]});
    }
    if (entries.size() < grid.size()) return GaveUp("the grid numbers", t.ID());
    int chosen = -1;
    if (win && !numbers.empty() && !grid.empty()) {
        const int k = Random::Range(0, static_cast<int>(numbers.size()));
        // The number at position k is hidden in row k of the grid. With rows of 4, k = 1 gives an
        // index from 4 to 7.
        size_t idx =
            static_cast<size_t>(Random::Range(k * static_cast<int>(rowLength), (k + 1) * static_cast<int>(rowLength)));
        // With more numbers to find than grid rows, the index can run past the end; the last cell
        // then takes the win.
        if (idx >= grid.size()) {
            Log::Warning("FIX overflow");
            idx = grid.size() - 1;
        }
        chosen = numbers[static_cast<size_t>(k)];
        entries[idx] = {chosen, winValue / m};
    }
    for (size_t k = 0; k < grid.size(); ++k) {
        SingleWinItem* cell = grid[k];
        // On a loss chosen is still -1, which equals no drawn number, so the whole grid fades out.
        const Entry e = entries[k];
        (e.number == chosen ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(cell);
        WriteAt(t, static_cast<int>(k) + 1,
                [cell, e] { cell->SetWinAndValue(e.prize, static_cast<uint64_t>(e.number)); });
    }
    for (size_t k = 0; k < toFind.size(); ++k) {
        SingleWinItem* cell = toFind[k];
        const int v = numbers[k];
        // Starts a frame later than the grid: the first number to find is written at frame 2,
        // together with the second grid cell.
        WriteAt(t, static_cast<int>(k) + 2, [cell, v] { cell->SetValueOnly(static_cast<uint64_t>(v)); });
    }
}

}  // namespace

const TicketKind FindNumberInGrid{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
