// FIND_ONE_IMAGE: six cells of symbols with prizes under a big symbol; the cell showing the big symbol wins its
// prize.
#include <algorithm>

#include "core/GameUtils.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

CardTemplate Template() {
    CardTemplate t;
    t.bigSymbol = true;
    t.featurePosition = {0, 1.7f};
    t.featureSize = 1.6f;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            t.cells.push_back(CellAt(CellName("C", 3 * r + k), Columns3[k], -0.25f - 1.65f * r, 1.4f));
    return t;
}

// Six cells need six different prizes and seven symbols. The big symbols must match the small ones
// in number and order because LayOut uses one index for both lists.
void Check(KindCheck& c) {
    c.Need(c.distinctPrizes >= c.cells, "at least as many distinct prizes as cells (" + std::to_string(c.cells) + ")");
    c.Need(c.symbols >= c.cells + 1, "at least one symbol more than cells (" + std::to_string(c.cells + 1) +
                                         "), so that a loss can show a big symbol no cell shows");
    c.Need(c.entry.look.bigSymbols.size() == c.symbols, "one big symbol per symbol, in the same order");
}

// Draws a different prize and a different symbol for each cell, then lets the big symbol decide
// the result: it repeats the winning cell's symbol or shows one that is on no cell. The cells are
// written at once.
void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(t.singleWinItems.size());
    const int s = static_cast<int>(t.winSpriteSymbols.size());
    if (n == 0 || s < n) return;
    const bool win = winLevel >= 0;
    std::vector<uint64_t> prizes = DrawDifferentPrizes(Table(t), static_cast<size_t>(n));
    std::vector<int> ids;
    // Draws symbol indices without repeats, since a symbol on two cells would make two cells match
    // the big one. Each draw counts as a try, and a short list ends the layout before any cell is
    // written.
    for (int tries = 0; static_cast<int>(ids.size()) < n && tries < Ticket::MaxDrawTries; ++tries) {
        const int v = Random::Range(0, s);
        if (std::find(ids.begin(), ids.end(), v) == ids.end()) ids.push_back(v);
    }
    if (static_cast<int>(prizes.size()) < n || static_cast<int>(ids.size()) < n)
        return GaveUp("the prizes and symbols", t.ID());
    Log::Debug("winValuesFree.Count: " + std::to_string(prizes.size()) +
               " winValuesColumn_ItemsFree.Count: " + std::to_string(n));
    Log::Debug("spriteIDsFree.Count: " + std::to_string(ids.size()));
    int winCell = -1;
    int big = -1;
    if (win) {
        // A prize that is already on the card makes its own cell the winner, so it does not appear
        // twice. With prizes {1, 5, 20, 2, 50, 10} a win of 20 takes cell 2; a prize not among
        // them replaces that of a random cell.
        auto it = std::find(prizes.begin(), prizes.end(), winValue);
        winCell = it != prizes.end() ? static_cast<int>(it - prizes.begin()) : Random::Range(0, n);
        Log::Debug("PickWinRowFree: " + std::to_string(winCell));
        prizes[static_cast<size_t>(winCell)] = winValue;
        big = ids[static_cast<size_t>(winCell)];
    } else {
        // A losing card's big symbol is one that no cell shows.
        std::vector<int> unused;
        for (int v = 0; v < s; ++v)
            if (std::find(ids.begin(), ids.end(), v) == ids.end()) unused.push_back(v);
        // With as many symbols as cells none is unused; big then stays -1 and the big picture is
        // left as it is.
        if (!unused.empty()) big = GameUtils::GetRandomItemFromList(unused);
    }
    if (big >= 0 && t.winSpriteRendererFreeTicket && static_cast<size_t>(big) < t.winSpriteSymbolsBig.size())
        t.winSpriteRendererFreeTicket->SetSprite(t.winSpriteSymbolsBig[static_cast<size_t>(big)]);
    for (int c = 0; c < n; ++c) {
        SingleWinItem* cell = Cell(t, static_cast<size_t>(c));
        if (!cell) continue;
        Log::Debug("TempInt: " + std::to_string(ids[static_cast<size_t>(c)]));
        cell->SetWinAndSprite(prizes[static_cast<size_t>(c)], Symbol(t, ids[static_cast<size_t>(c)]));
        // Only a win sorts the cells into the fade lists, with one cell fading in and the rest
        // out.
        if (win) (c == winCell ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(cell);
    }
}

}  // namespace

const TicketKind FindOneImage{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
