// FIND_ALL_LETTERS_IN_GRID: the player's seven letters above a grid of letters with prizes; when all seven are in
// the grid, their prize is won.
#include <algorithm>

#include "core/GameUtils.h"
#include "tickets/kinds/KindHelpers.h"

namespace quibb::kinds {

namespace {

// The leading 0 marks the player's cells, 0L0 to 0L6; LayOut takes the other cells as the grid.
CardTemplate Template() {
    CardTemplate t;
    for (int k = 0; k < 7; ++k) t.cells.push_back(CellAt(CellName("0L", k), -2.04f + 0.68f * k, 2.05f, 0.62f));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            t.cells.push_back(CellAt(CellName("G", r, k), Columns4[k], 0.85f - 1.45f * r, 1.05f));
    return t;
}

void Check(KindCheck& c) {
    c.Need(c.distinctPrizes >= 2, "at least two prizes");
}

// Fills the whole grid with losing pairs first and then, for a win, writes the seven winning ones
// over them. All cells are written at once, not over frames.
void LayOut(Ticket& t, int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> mine, grid;
    for (SingleWinItemParent* p : t.singleWinItems)
        if (auto* c = dynamic_cast<SingleWinItem*>(p)) (StartsWith(c->Name(), '0') ? mine : grid).push_back(c);
    if (mine.size() < 7 || grid.size() < 7) return;
    std::vector<char> alphabet;
    for (char c = 'a'; c <= 'y'; ++c) alphabet.push_back(c);
    const std::vector<char> letters = GameUtils::GetRandomItemsFromList(alphabet, 7);
    // The letters left over from a to y once the player's are taken out. Grid fillers come from
    // here alone, so a losing grid holds none of the player's letters, though a filler may repeat.
    std::vector<char> others;
    for (char c : alphabet)
        if (std::find(letters.begin(), letters.end(), c) == letters.end()) others.push_back(c);
    const bool win = winLevel >= 0;
    const std::vector<uint64_t> pool = PrizesBesidesWin(t, winLevel);
    struct Pair {
        char letter;
        uint64_t prize;
        bool wins;
    };
    std::vector<Pair> pairs;
    for (size_t k = 0; k < grid.size(); ++k)
        pairs.push_back({GameUtils::GetRandomItemFromList(others), GameUtils::GetRandomItemFromList(pool), false});
    for (size_t k = 0; k < 7; ++k) mine[k]->SetValueOnly(letters[k]);
    // Each of the seven letters carries the full prize won. In a grid of 12 cells 5 fillers
    // remain. The shuffle has to come afterwards, or the winning cells would be the first seven;
    // the wins flag moves with its pair.
    if (win)
        for (size_t k = 0; k < 7; ++k) pairs[k] = {letters[k], winValue, true};
    GameUtils::Shuffle(pairs);
    for (size_t k = 0; k < grid.size(); ++k) {
        grid[k]->SetWinAndValue(pairs[k].prize, pairs[k].letter);
        (pairs[k].wins ? t.itemsToFadeIn : t.itemsToFadeOut).push_back(grid[k]);
    }
}

}  // namespace

const TicketKind FindAllLetters{&Template, &Check, &LayOut};

}  // namespace quibb::kinds
