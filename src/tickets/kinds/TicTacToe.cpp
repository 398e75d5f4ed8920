// TIC_TAC_TOE: four boards of nine places, each with a prize below it; a board with three marks in a line wins its
// prize.
#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

// The eight lines of a board and the eleven sets of four marks that hold no line.
constexpr int Lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
constexpr int NoLineSets[11][4] = {{0, 4, 2, 5}, {0, 1, 5, 3}, {0, 1, 5, 8}, {1, 2, 4, 5}, {0, 6, 8, 2}, {3, 4, 6, 7},
                                   {1, 4, 6, 8}, {2, 5, 6, 7}, {0, 4, 5, 6}, {2, 4, 7, 0}, {5, 4, 7, 8}};

CardTemplate Template() {
    CardTemplate t;
    const Vec2 boards[4] = {{-1.2f, 1.5f}, {1.2f, 1.5f}, {-1.2f, -1.3f}, {1.2f, -1.3f}};
    // Cells are appended board by board, so place p of board b is cell 9 * b + p, and the prizes
    // follow as cells 36 to 39. LayOut relies on this order. Places run row by row from the top
    // left: p = 5 is column 2, row 1, so it sits 0.68 right of its board's centre at the same
    // height.
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 9; ++p)
            t.cells.push_back(CellAt(CellName("B", b, p), boards[b].x + 0.68f * (p % 3 - 1),
                                     boards[b].y + 0.68f * (1 - p / 3), 0.62f));
    for (int b = 0; b < 4; ++b) t.cells.push_back(CellAt(CellName("P", b), boards[b].x, boards[b].y - 1.25f, 0));
    return t;
}

void Check(KindCheck& c) {
    c.Need(c.distinctPrizes >= 5, "at least four distinct prizes besides the win prize (five in all)");
    c.Need(c.symbols >= 2, "two symbols: the empty place and the mark");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    if (t.singleWinItems.size() < 40 || t.winSpriteSymbols.size() < 2) return;
    const bool win = winLevel >= 0;
    for (size_t i = 0; i < 36; ++i)
        if (SingleWinItem* c = Cell(t, i)) c->SetSpriteOnly(Symbol(t, 0));
    // On a win the winning value is handed over as the one to leave out, so no losing board shows
    // the same prize. That is why Check asks for five distinct prizes, not four.
    std::vector<uint64_t> prizes =
        DrawDifferentPrizes(Table(t), 4, win ? std::optional<uint64_t>(winValue) : std::nullopt);
    if (prizes.size() < 4) return GaveUp("the board prizes", t.ID());
    // On a loss this stays -1, which equals no board index, so the loop below gives all four
    // boards a set without a line.
    int winBoard = -1;
    if (win) {
        winBoard = Random::Range(0, 4);
        // Replaces one of the four drawn prizes, so the winning value appears on this board alone.
        prizes[static_cast<size_t>(winBoard)] = winValue;
        const int line = Random::Range(0, 8);
        for (int pos : Lines[line]) {
            SingleWinItem* c = Cell(t, static_cast<size_t>(9 * winBoard + pos));
            c->SetSpriteOnly(Symbol(t, 1));
            t.itemsToFadeIn.push_back(c);
        }
    }
    for (int b = 0; b < 4; ++b) {
        if (b == winBoard) continue;
        // Drawn anew for each board, so two boards may show the same pattern.
        const int set = Random::Range(0, 11);
        for (int pos : NoLineSets[set]) Cell(t, static_cast<size_t>(9 * b + pos))->SetSpriteOnly(Symbol(t, 1));
    }
    for (size_t b = 0; b < 4; ++b) Cell(t, 36 + b)->SetWinOnly(prizes[b]);
}

}  // namespace

const TicketKind TicTacToe{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
