// ROLL_THE_DICE: two pairs of dice with their sums and one prize; the first pair wins when its sum is higher.
#include <utility>

#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

CardTemplate Template() {
    CardTemplate t;
    auto& c = t.cells;
    c.push_back(CellAt("D0", -1.6f, 1.55f, 1.2f));
    c.push_back(CellAt("D1", -1.6f, -0.45f, 1.2f));
    c.push_back(CellAt("D2", -0.3f, 1.55f, 1.2f));
    c.push_back(CellAt("D3", -0.3f, -0.45f, 1.2f));
    c.push_back(CellAt("Sum0", 1.35f, 1.55f, 1.0f));
    c.push_back(CellAt("Sum1", 1.35f, -0.45f, 1.0f));
    c.push_back(CellAt("Prize", 0, -2.2f, 0));
    return t;
}

void Check(KindCheck& c) {
    c.Need(c.symbols >= 6, "six symbols, the faces 1 to 6");
    c.Need(c.distinctPrizes >= 1, "at least one prize");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    if (t.singleWinItems.size() < 7 || t.winSpriteSymbols.size() < 6) return;
    // The upper bounds are exclusive, so h is 2 to 5, o is 3 to 5, m is 0 to 3 and l is 0 or 1. As
    // zero-based faces, m and l sum to at most 4 while h and o sum to at least 5, so the two pairs
    // can never tie.
    int h = Random::Range(2, 6), o = Random::Range(3, 6), m = Random::Range(0, 4), l = Random::Range(0, 2);
    uint64_t prize = GameUtils::GetRandomItemFromList(Table(t));
    if (winLevel >= 0) {
        prize = winValue;
        for (size_t i : {0u, 2u, 4u, 6u}) t.itemsToFadeIn.push_back(t.singleWinItems[i]);
        // The higher draws move to m and l, which fill the first pair (cells 0 and 2). With m=1,
        // h=4, l=0, o=3 the sums 3 and 9 become 9 and 3.
        std::swap(m, h);
        std::swap(l, o);
    }
    Cell(t, 0)->SetSpriteOnly(Symbol(t, m));
    Cell(t, 1)->SetSpriteOnly(Symbol(t, h));
    Cell(t, 2)->SetSpriteOnly(Symbol(t, l));
    Cell(t, 3)->SetSpriteOnly(Symbol(t, o));
    // A symbol index is one less than its face, hence the 2 added for two dice.
    Cell(t, 4)->SetValueOnly(static_cast<uint64_t>(m + l + 2));
    Cell(t, 5)->SetValueOnly(static_cast<uint64_t>(o + h + 2));
    Cell(t, 6)->SetWinOnly(prize);
}

}  // namespace

const TicketKind RollTheDice{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
