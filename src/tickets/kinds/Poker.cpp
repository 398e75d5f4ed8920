// POKER: rows of two playing cards and a prize; a row wins when its left card ranks above its right card.
#include <algorithm>

#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

// LayOut relies on this order of cells: left card, right card and prize, row after row.
CardTemplate Template() {
    CardTemplate t;
    for (int r = 0; r < 4; ++r) {
        const float y = 1.75f - 1.45f * r;
        t.cells.push_back(CellAt(CellName("L", r), -1.55f, y, 1.3f, CellSpec::Kind::PokerLeft));
        t.cells.push_back(CellAt(CellName("Q", r), -0.45f, y, 1.3f, CellSpec::Kind::PokerRight));
        t.cells.push_back(CellAt(CellName("P", r), 1.35f, y, 1.0f, CellSpec::Kind::PokerPrize));
    }
    return t;
}

// Rows are read in steps of three cells, so the count must divide by three. The second prize
// leaves one for the losing rows when the prize won is out of the pool.
void Check(KindCheck& c) {
    c.Need(c.cells >= 3 && c.cells % 3 == 0, "cells in rows of three");
    c.Need(c.distinctPrizes >= 2, "at least two prizes");
    const std::string& suit = c.entry.look.suit;
    c.Need(suit == "hearts" || suit == "diamonds" || suit == "clubs" || suit == "spades",
           "the suit must be hearts, diamonds, clubs or spades");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    // Ranks run from 0 to u - 1. At least two are needed, or the ranges below would be empty; with
    // u = 2 a win is 1 against 0 and a loss 0 against 1.
    const int u = std::max(2, t.pokerTypeUpperValue);
    const bool win = winLevel >= 0;
    const std::vector<uint64_t> pool = PrizesBesidesWin(t, winLevel);
    struct Row {
        int left, right;
        uint64_t prize;
        bool wins;
    };
    std::vector<Row> rows;
    const int rowCount = static_cast<int>(t.singleWinItems.size()) / 3;
    if (rowCount == 0) return;
    if (win) {
        // The left card is at least 1, so a lower right card exists. A left card of 5 gets a right
        // card from 0 to 4.
        const int left = Random::Range(1, u);
        rows.push_back({left, Random::Range(0, left), winValue, true});
    }
    while (static_cast<int>(rows.size()) < rowCount) {
        // The left card stops at u - 2 to leave room for a higher right card, so a losing row is
        // never a tie. With u = 13 a left card of 5 gets a right card from 6 to 12.
        const int left = Random::Range(0, u - 1);
        const int right = Random::Range(left + 1, u);
        rows.push_back(
            {left, right, pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))], false});
    }
    // The winning row was added first and would otherwise always be on top. Its wins flag moves
    // with it.
    GameUtils::Shuffle(rows);
    for (int k = 0; k < rowCount; ++k) {
        SingleWinItemPoker* l = PokerCell(t, static_cast<size_t>(3 * k));
        SingleWinItemPoker* r = PokerCell(t, static_cast<size_t>(3 * k + 1));
        SingleWinItemPoker* p = PokerCell(t, static_cast<size_t>(3 * k + 2));
        if (!l || !r || !p) continue;
        const Row row = rows[static_cast<size_t>(k)];
        for (SingleWinItemPoker* c : {l, r, p}) (row.wins ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(c);
        // Row 0 is written at once and each later row one frame after the one before.
        WriteAt(t, k, [l, r, p, row] {
            l->SetCardSymbol(row.left);
            r->SetCardSymbol(row.right);
            p->SetWinOnly(row.prize);
        });
    }
}

}  // namespace

// Each kind keeps its three functions in an unnamed namespace, so the same names can be used in
// every kind's source; they are reached through this object.
const TicketKind Poker{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
