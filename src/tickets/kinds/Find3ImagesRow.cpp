// FIND_3_IMAGES_ROW: rows of three symbols, each with a prize beside it; a row of three equal symbols wins its
// prize.
#include <algorithm>
#include <array>

#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

// The leading 0 of a name is what tells LayOut a prize from a symbol: row 2 has S20, S21 and S22
// with the prize 0r2.
CardTemplate Template() {
    CardTemplate t;
    for (int r = 0; r < 4; ++r) {
        const float y = 1.75f - 1.45f * r;
        for (int k = 0; k < 3; ++k) t.cells.push_back(CellAt(CellName("S", r, k), -1.75f + 1.05f * k, y, 1.0f));
        t.cells.push_back(CellAt(CellName("0r", r), 1.45f, y, 0));
    }
    return t;
}

// The prizes of a card must all differ, so four rows need four of them. The second symbol is
// needed to break up a row that would otherwise be three equal.
void Check(KindCheck& c) {
    size_t rows = 0;
    for (const auto& cell : c.card.cells) rows += cell.name[0] == '0';
    c.Need(c.distinctPrizes >= rows, "at least as many distinct prizes as rows (" + std::to_string(rows) + ")");
    c.Need(c.symbols >= 2, "at least two symbols");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> prizes, symbols;
    for (SingleWinItemParent* p : t.singleWinItems)
        if (auto* c = dynamic_cast<SingleWinItem*>(p)) (StartsWith(c->Name(), '0') ? prizes : symbols).push_back(c);
    const int s = static_cast<int>(t.winSpriteSymbols.size());
    // Cells are matched by their order in singleWinItems: row r takes symbols 3r to 3r + 2 and
    // prize r. Symbols that fill no whole row are left out.
    const size_t rows = std::min(prizes.size(), symbols.size() / 3);
    if (rows == 0 || s < 2) return;
    const bool win = winLevel >= 0;
    std::vector<uint64_t> column = DrawDifferentPrizes(Table(t), rows);
    if (column.size() < rows) return GaveUp("the prize column", t.ID());
    std::vector<std::array<int, 3>> rowSymbols(rows);
    for (auto& r : rowSymbols) {
        const int a = Random::Range(0, s), b = Random::Range(0, s);
        int c = Random::Range(0, s);
        // Moves the third symbol off the second, so no row is a winner before the win is placed;
        // the first may still equal either one. With five symbols a double 0 turns the third into
        // 1, a double 4 into 3, and a double 2 into 1 or 3.
        if (c == b) {
            if (b == 0)
                c = 1;
            else if (b == s - 1)
                c = b - 1;
            else
                c = Random::Range(0, 99) < 50 ? b + 1 : b - 1;
        }
        r = {a, b, c};
    }
    size_t winRow = rows;
    if (win) {
        // If the column already holds the prize won, that row wins, which keeps the prizes
        // different. In {5, 20, 1, 50} a win of 20 takes row 1, while a win of 100 replaces the
        // prize of a random row.
        auto it = std::find(column.begin(), column.end(), winValue);
        winRow = it != column.end() ? static_cast<size_t>(it - column.begin())
                                    : static_cast<size_t>(Random::Range(0, static_cast<int>(rows)));
        column[winRow] = winValue;
        rowSymbols[winRow][1] = rowSymbols[winRow][2] = rowSymbols[winRow][0];
    }
    for (size_t r = 0; r < rows; ++r)
        for (size_t k = 0; k < 3; ++k) {
            SingleWinItem* cell = symbols[3 * r + k];
            cell->SetSpriteOnly(Symbol(t, rowSymbols[r][k]));
            if (win) (r == winRow ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(cell);
        }
    // The prizes follow one per frame from frame 1, whereas the symbols are already set. A loss
    // adds nothing to either fade list.
    for (size_t k = 0; k < rows; ++k) {
        SingleWinItem* cell = prizes[k];
        const uint64_t v = column[k];
        if (win) (k == winRow ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(cell);
        WriteAt(t, static_cast<int>(k) + 1, [cell, v] { cell->SetWinOnly(v); });
    }
}

}  // namespace

const TicketKind Find3ImagesRow{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
