/*
 * Holds the numbers and the arithmetic that decide a spin and the refill of spins, without state
 * of its own. Draw turns the return ratio into a group, picks a paytable entry from that group's
 * range and prices it with the base bet; NextRatio then feeds the win back into the ratio. That
 * loop lowers the ratio after losses and raises it after large wins.
 */
#include "minigames/slots/SlotRules.h"

#include <algorithm>
#include <cmath>

#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "platform/base/Random.h"

namespace quibb {

const std::vector<std::pair<int32_t, int32_t>>& SlotRules::BaseBetLevelAndValue() {
    static const std::vector<std::pair<int32_t, int32_t>> table{
        {0, 5000}, {12, 10000}, {26, 15000}, {48, 20000}, {64, 30000}};
    return table;
}

const std::array<int32_t, 12>& SlotRules::DailySpinsTable() {
    static constexpr std::array<int32_t, 12> table{10, 12, 14, 16, 18, 20, 25, 30, 35, 40, 45, 50};
    return table;
}

// Entries are ordered by rising pay, and their indexes matter: GroupEntries names ranges of them
// and PayingEntry takes the last match. A new row in the middle shifts both.
const std::array<PaytableEntry, 10>& SlotRules::Paytable() {
    static const std::array<PaytableEntry, 10> table{{
        {0, {{0, 1, 2}}},
        {0.2f, {{0, 0, 0}}},
        {0.5f, {{1, 1, 1}}},
        {1, {{2, 2, 2}, {3, 3}}},
        {2, {{3, 3, 3}, {4, 4}}},
        {3, {{5, 5}}},
        {4, {{4, 4, 4}, {6}}},
        {6, {{5, 5, 5}}},
        {8, {{6, 6}}},
        {20, {{6, 6, 6}}},
    }};
    return table;
}

// Built so that three distinct places can never pay: 6 is missing because it pays alone, 3, 4 and
// 5 stand once because their pairs pay, and 0, 1 and 2 stand twice because only their triples pay.
const std::array<int32_t, 9>& SlotRules::NoWinPool() {
    static constexpr std::array<int32_t, 9> pool{0, 0, 1, 1, 2, 2, 3, 4, 5};
    return pool;
}

int32_t SlotRules::BaseBet(int32_t level) {
    int32_t bet = 0;
    // Relies on rising levels, as the last match wins: level 30 gives 15000.
    for (const auto& [from, value] : BaseBetLevelAndValue())
        if (from <= level) bet = value;
    return bet;
}

int32_t SlotRules::DailySpins(int32_t refillDayCount) {
    return DailySpinsTable()[static_cast<size_t>(std::clamp(refillDayCount, 0, 11))];
}

int SlotRules::Group(float ratio) {
    if (ratio < 0.994f) return 3;
    if (ratio < 1.0f) return 2;
    if (ratio < 1.017f) return 1;
    return 0;
}

std::pair<int, int> SlotRules::GroupEntries(int group) {
    switch (group) {
        case 1:
            return {1, 3};
        case 2:
            return {3, 6};
        case 3:
            return {7, 9};
        default:
            // An empty range; Draw handles group 0 before asking.
            return {0, -1};
    }
}

float SlotRules::NextRatio(float ratio, int32_t winValue, int32_t baseBet) {
    // Integer division: a win of 2500 on a bet of 5000 counts as 0, so a ratio of 1 falls to 0.5.
    const int32_t whole = baseBet > 0 ? winValue / baseBet : 0;
    return (ratio + static_cast<float>(whole)) * 0.5f;
}

int32_t SlotRules::WinValue(int entry, int32_t baseBet) {
    if (entry < 0 || entry >= static_cast<int>(Paytable().size())) return 0;
    const float pay = Paytable()[static_cast<size_t>(entry)].multiplicator * static_cast<float>(baseBet);
    return static_cast<int32_t>(pay);
}

std::vector<int32_t> SlotRules::GetNoWinSymbols(int n) {
    return GameUtils::GetRandomItemsFromList(NoWinPool(), n);
}

SlotSpin SlotRules::Draw(float ratio, int32_t baseBet) {
    SlotSpin spin;
    const int group = Group(ratio);
    if (group == 0) {
        spin.resultSymbols = GetNoWinSymbols(3);
        return spin;
    }
    const auto [first, last] = GroupEntries(group);
    // The upper bound is exclusive, hence last + 1.
    spin.entry = Random::Range(first, last + 1);
    const PaytableEntry& e = Paytable()[static_cast<size_t>(spin.entry)];
    spin.resultSymbols = GameUtils::GetRandomItemFromList(e.symbolVariants);
    spin.winValue = WinValue(spin.entry, baseBet);
    spin.winSymbolsCount = static_cast<int32_t>(spin.resultSymbols.size());
    return spin;
}

void SlotRules::CompleteLine(std::vector<int32_t>& line) {
    // Two draws of three always suffice (no losing symbol stands more than twice in the pool); the loop only keeps
    // the line whole should the pool ever change.
    while (line.size() < 3)
        for (int32_t s : GetNoWinSymbols(3))
            if (line.size() < 3 && std::find(line.begin(), line.end(), s) == line.end()) line.push_back(s);
}

// For 6, 6, 3 both entry 6 (a single 6) and entry 8 (two of them) match, and 8 is returned. Entry
// 0 pays nothing and is left out.
int SlotRules::PayingEntry(const std::vector<int32_t>& line) {
    int best = -1;
    for (int e = 1; e < static_cast<int>(Paytable().size()); ++e)
        for (const auto& v : Paytable()[static_cast<size_t>(e)].symbolVariants)
            if (v.size() <= line.size() && std::equal(v.begin(), v.end(), line.begin())) best = e;
    return best;
}

bool SlotRules::Refill(SlotRefill& s, int64_t now) {
    // At exactly 0 remaining there is no refill yet.
    if (Remaining(s, now) >= 0) return false;
    const int64_t spins = int64_t{s.availableSpins} + DailySpins(s.refillDayCount);
    // The sum is taken in 64 bits and then clamped: 45 spins plus 10 under a cap of 50 give 50.
    s.availableSpins = static_cast<int32_t>(std::clamp<int64_t>(spins, 0, std::max(0, s.maxSpinsLimit)));
    s.refillDayCount = s.refillDayCount < INT32_MAX ? s.refillDayCount + 1 : s.refillDayCount;
    s.start = now;
    return true;
}

int64_t SlotRules::ReadStart(const std::string& stored, int64_t now, bool& mended) {
    mended = false;
    if (stored == "-1") return now;
    const int64_t start = TimeUtils::ConvertStringToMillisOrUnset(stored);
    if (start != -1) return start;
    mended = true;
    return now;
}

float SlotRules::StockShare(int32_t available, int32_t cap) {
    if (cap <= 0) return 0;
    return static_cast<float>(available) / static_cast<float>(cap);
}

float SlotRules::NeedleX(float ratio) {
    // Written as a negation so that NaN also lands at rest.
    if (!(ratio >= 0)) return -444;
    return -444 - std::min(ratio, 2.0f);
}

}  // namespace quibb
