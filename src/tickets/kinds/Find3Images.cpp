// FIND_3_IMAGES_RANDOM: nine cells of symbols with prizes under a centre cell; three equal symbols win, and the
// centre cell repeats the winning symbol.
#include <algorithm>
#include <numeric>

#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

CardTemplate Template() {
    CardTemplate t;
    t.centreCell = true;
    t.featurePosition = {0, 1.75f};
    t.featureSize = 1.25f;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            t.cells.push_back(CellAt(CellName("C", 3 * r + k), Columns3[k], 0.45f - 1.45f * r, 1.3f));
    return t;
}

// Nine cells need five symbols, since a loss may then be filled with four pairs and one single.
// The second prize leaves something for the losing cells once a win's own prize is out of the
// pool.
void Check(KindCheck& c) {
    // More than half the cells: a losing card's centre then always has a symbol that no pair shows.
    c.Need(c.symbols >= c.cells / 2 + 1, "at least " + std::to_string(c.cells / 2 + 1) + " symbols");
    c.Need(c.distinctPrizes >= 2, "at least two prizes");
}

// Builds a list of symbol and prize entries, the winning ones first, and deals it to the cells
// through shuffled indices. The centre is set at once, the cells over the following frames.
void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(t.singleWinItems.size());
    const int s = static_cast<int>(t.winSpriteSymbols.size());
    if (n < 3 || s == 0) return;
    const bool win = winLevel >= 0;
    std::vector<int> available(static_cast<size_t>(s));
    std::iota(available.begin(), available.end(), 0);
    const int winning = available[static_cast<size_t>(Random::Range(0, s))];
    const std::vector<uint64_t> pool = PrizesBesidesWin(t, winLevel);
    struct Entry {
        int value;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    if (win) {
        // With three entries placed, the winning symbol leaves the available list so that no
        // fourth cell can show it.
        entries.assign(3, {winning, winValue});
        available.erase(std::find(available.begin(), available.end(), winning));
    }
    std::vector<int> used(static_cast<size_t>(s), 0);
    bool singles = false;
    while (static_cast<int>(entries.size()) < n && !available.empty()) {
        const int remaining = n - static_cast<int>(entries.size());
        const uint64_t prize = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        const int pos = Random::Range(0, static_cast<int>(available.size()));
        const int v = available[static_cast<size_t>(pos)];
        // While fewer symbols are left than cells to fill, symbols are used up in pairs. A win on
        // nine cells with five symbols has 4 symbols for 6 cells, then 3 for 4, then 2 for 2,
        // where single draws take over.
        if (!singles && static_cast<int>(available.size()) < remaining && remaining >= 2) {
            entries.push_back({v, prize});
            entries.push_back({v, prize});
            available.erase(available.begin() + pos);
            continue;
        }
        singles = true;
        entries.push_back({v, prize});
        // Single draws may hit the same symbol again. It leaves the list at its second cell,
        // before a third could make a losing symbol win.
        if (++used[static_cast<size_t>(v)] == 2) available.erase(available.begin() + pos);
    }
    std::vector<int> ids(entries.size());
    std::iota(ids.begin(), ids.end(), 0);
    GameUtils::Shuffle(ids);
    if (t.centerItemFind3) {
        if (win) {
            t.centerItemFind3->SetSpriteOnly(Symbol(t, winning));
        } else {
            // A losing card's centre shows a symbol that no two cells of the card show, so it never makes three.
            std::vector<int> shown(static_cast<size_t>(s), 0);
            for (const Entry& e : entries) ++shown[static_cast<size_t>(e.value)];
            std::vector<int> free;
            for (int v = 0; v < s; ++v)
                if (shown[static_cast<size_t>(v)] < 2) free.push_back(v);
            if (!free.empty()) t.centerItemFind3->SetSpriteOnly(Symbol(t, GameUtils::GetRandomItemFromList(free)));
        }
    }
    for (int c = 0; c < static_cast<int>(ids.size()); ++c) {
        SingleWinItem* cell = Cell(t, static_cast<size_t>(c));
        if (!cell) continue;
        // Only the indices were shuffled, so the winning entries are still 0 to 2 and e < 3 picks
        // out the winning cells.
        const int e = ids[static_cast<size_t>(c)];
        const Entry entry = entries[static_cast<size_t>(e)];
        if (win && e < 3)
            t.itemsToFadeIn.push_back(cell);
        else
            t.itemsToFadeOut.push_back(cell);
        // The entry is captured by value because the write runs after LayOut has returned and its
        // vectors are gone. Cell 0 is written at frame 1 and cell 8 at frame 9.
        WriteAt(t, c + 1, [&t, cell, entry] { cell->SetWinAndSprite(entry.prize, Symbol(t, entry.value)); });
    }
}

}  // namespace

const TicketKind Find3Images{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
