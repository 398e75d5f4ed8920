// FIND_3_NUMBER_RANDOM: nine cells of numbers (or symbols) with prizes; three equal ones win.
#include <algorithm>
#include <numeric>

#include "core/GameUtils.h"
#include "platform/base/Random.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

CardTemplate Template() {
    CardTemplate t;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            t.cells.push_back(CellAt(CellName("C", 3 * r + k), Columns3[k], 1.35f - 1.75f * r, 1.45f));
    return t;
}

// The numbers run from 1 to the cell count and number v shows symbol v - 1, so nine cells need
// nine symbols. With no symbols at all the card shows the plain numbers.
void Check(KindCheck& c) {
    c.Need(c.symbols == 0 || c.symbols >= c.cells,
           "with symbols, at least one symbol per cell (" + std::to_string(c.cells) + ")");
    c.Need(c.distinctPrizes >= 2, "at least two prizes");
}

void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(t.singleWinItems.size());
    const int s = static_cast<int>(t.winSpriteSymbols.size());
    if (n < 3) return;
    const bool win = winLevel >= 0;
    // Ends up holding each number from 1 to n once, in the order drawn.
    std::vector<int> available;
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    for (int tries = 0; static_cast<int>(available.size()) < n;) {
        const int v = Random::Range(1, n + 1);
        if (!taken[static_cast<size_t>(v)]) {
            taken[static_cast<size_t>(v)] = true;
            available.push_back(v);
        } else if (++tries > Ticket::MaxDrawTries) {
            // Only repeated draws count as tries. Past the limit the missing numbers are added in
            // rising order, which brings the list to n and ends the loop, so the card is still
            // laid out.
            GaveUp("the numbers", t.ID());
            for (int k = 1; k <= n; ++k)
                if (!taken[static_cast<size_t>(k)]) available.push_back(k);
        }
    }
    const int winning = available[static_cast<size_t>(Random::Range(0, n))];
    const std::vector<uint64_t> pool = PrizesBesidesWin(t, winLevel);
    struct Entry {
        int value;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    if (win) {
        // The three winning entries go in first, and the number is then withdrawn so that the
        // filling below cannot add a fourth.
        entries.assign(3, {winning, winValue});
        available.erase(std::find(available.begin(), available.end(), winning));
    }
    std::vector<int> used(static_cast<size_t>(n) + 1, 0);
    while (static_cast<int>(entries.size()) < n && !available.empty()) {
        const uint64_t prize = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        const int pos = Random::Range(0, static_cast<int>(available.size()));
        const int v = available[static_cast<size_t>(pos)];
        entries.push_back({v, prize});
        // A losing number leaves the list at its second cell, so three equal ones cannot come up
        // by chance. On nine cells a win has 8 numbers for 6 cells and a loss 9 for 9, so the list
        // does not run out.
        if (++used[static_cast<size_t>(v)] == 2) available.erase(available.begin() + pos);
    }
    std::vector<int> ids(entries.size());
    std::iota(ids.begin(), ids.end(), 0);
    GameUtils::Shuffle(ids);
    for (int c = 0; c < static_cast<int>(ids.size()); ++c) {
        SingleWinItem* cell = Cell(t, static_cast<size_t>(c));
        if (!cell) continue;
        const int e = ids[static_cast<size_t>(c)];
        const Entry entry = entries[static_cast<size_t>(e)];
        // Entries 0 to 2 are the winning ones. A win level whose prize is 0 fades out like a loss,
        // although its three equal numbers are on the card.
        if (win && e < 3 && winValue != 0)
            t.itemsToFadeIn.push_back(cell);
        else
            t.itemsToFadeOut.push_back(cell);
        WriteAt(t, c + 1, [&t, cell, entry, s] {
            // The number is shown as it is, or stands for a symbol counted from 1: 1 shows symbol
            // 0 and 9 shows symbol 8.
            if (s == 0)
                cell->SetWinAndValue(entry.prize, static_cast<uint64_t>(entry.value));
            else
                cell->SetWinAndSprite(entry.prize, Symbol(t, entry.value - 1));
        });
    }
}

}  // namespace

const TicketKind Find3Numbers{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
