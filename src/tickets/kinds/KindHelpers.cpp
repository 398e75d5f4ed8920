/*
 * Small building blocks for the ticket kinds: they name and place template cells, look up cells,
 * symbols and prizes on a card, and put off writes to later frames. The lookups answer a bad index
 * with nullptr or an empty sprite, so layouts can skip a cell without checking ranges first. The
 * prize helpers work on copies of the table, and a draw may come back short, which its caller has
 * to check.
 */
#include "tickets/kinds/KindHelpers.h"

#include <algorithm>

#include "core/Delay.h"
#include "core/GameUtils.h"
#include "platform/base/Log.h"

namespace quibb::kinds {

// A negative number is left out, but mid is added either way: ("C", 4) gives "C4" and ("S", 1, 2)
// gives "S12".
std::string CellName(const char* prefix, int a, int b, const char* mid) {
    std::string s(prefix);
    if (a >= 0) s.append(std::to_string(a));
    s.append(mid);
    if (b >= 0) s.append(std::to_string(b));
    return s;
}

CellSpec CellAt(std::string name, float x, float y, float size, CellSpec::Kind kind) {
    return {std::move(name), {x, y}, size, kind};
}

void WriteAt(Ticket& t, int frame, std::function<void()> write) {
    if (frame <= 0)
        write();
    else
        Delay::Execute(t, std::move(write), frame);
}

SingleWinItem* Cell(const Ticket& t, size_t i) {
    return i < t.singleWinItems.size() ? dynamic_cast<SingleWinItem*>(t.singleWinItems[i]) : nullptr;
}

SingleWinItemPoker* PokerCell(const Ticket& t, size_t i) {
    return i < t.singleWinItems.size() ? dynamic_cast<SingleWinItemPoker*>(t.singleWinItems[i]) : nullptr;
}

const Sprite& Symbol(const Ticket& t, int index) {
    // Static, so that a reference to it stays valid after the return.
    static const Sprite none{};
    if (index < 0 || static_cast<size_t>(index) >= t.winSpriteSymbols.size()) return none;
    return t.winSpriteSymbols[static_cast<size_t>(index)];
}

std::vector<uint64_t> Table(const Ticket& t) {
    return t.ticketData ? t.ticketData->winPrices : std::vector<uint64_t>{0};
}

std::vector<uint64_t> PrizesBesidesWin(const Ticket& t, int32_t winLevel) {
    std::vector<uint64_t> pool = Table(t);
    // Erases by position, so an equal prize at another level stays in the pool. {1, 5, 20} with
    // level 1 gives {1, 20}; {5} with level 0 stays {5}.
    if (winLevel >= 0 && static_cast<size_t>(winLevel) < pool.size() && pool.size() > 1)
        pool.erase(pool.begin() + winLevel);
    return pool;
}

std::vector<uint64_t> DrawDifferentPrizes(const std::vector<uint64_t>& table, size_t count,
                                          std::optional<uint64_t> except) {
    std::vector<uint64_t> out;
    for (int tries = 0; out.size() < count && tries < Ticket::MaxDrawTries; ++tries) {
        const uint64_t v = GameUtils::GetRandomItemFromList(table);
        if (except && v == *except) continue;
        // Compares values, not positions: a prize that is in the table twice is drawn more often
        // but returned once.
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

bool StartsWith(const std::string& s, char c) {
    return !s.empty() && s[0] == c;
}

std::string RowToken(const std::string& name) {
    size_t i = 1;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    // For "R10C2" i stops at 3, which gives the two characters "10". The name must not be empty,
    // because substr(1) would throw.
    return name.substr(1, i - 1);
}

void GaveUp(std::string_view what, int32_t id) {
    Log::Error("Ticket " + std::to_string(id) + ": gave up drawing " + std::string(what) + " after " +
               std::to_string(Ticket::MaxDrawTries) + " tries");
}

}  // namespace quibb::kinds
