// ONE_IMAGE_ONLY: one big symbol and one prize; the prize shown is the prize won.
#include "core/GameUtils.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

CardTemplate Template() {
    CardTemplate t;
    t.cells.push_back(CellAt("Prize", 0, -2.0f, 0));
    t.cells.push_back(CellAt("Symbol", 0, 0.6f, 3.0f));
    return t;
}

void Check(KindCheck& c) {
    c.Need(c.entry.data.IsFree(), "only a free ticket, whose every draw has a level");
    c.Need(!c.entry.look.bigSymbols.empty(), "at least one big symbol");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    SingleWinItem* prize = Cell(t, 0);
    SingleWinItem* symbol = Cell(t, 1);
    if (!prize || !symbol || t.winSpriteSymbolsBig.empty()) return;
    // A layout without a level shows a prize of 0.
    const uint64_t shown = winLevel >= 0 ? winValue : 0;
    prize->SetWinOnly(shown);
    symbol->SetSpriteOnly(GameUtils::GetRandomItemFromList(t.winSpriteSymbolsBig));
    if (shown != 0) {
        t.itemsToFadeIn.push_back(prize);
        t.itemsToFadeIn.push_back(symbol);
    } else {
        t.itemsToFadeOut.push_back(prize);
    }
}

}  // namespace

const TicketKind OneImageOnly{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
