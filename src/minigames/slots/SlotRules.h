#pragma once
// The slot machine's rules, apart from its screen: the base bet by level, the daily spins by refill count and the
// refill period, the paytable and the losing symbols, the return-ratio groups that steer each spin's outcome, the
// press that starts autospin, and the bars and the needle the stock and the ratio are shown with.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quibb {

struct PaytableEntry {
    float multiplicator = 0;
    // Symbol lines for reels 1, 2, 3 from the left; a shorter line pays when it stands on the leftmost reels.
    std::vector<std::vector<int32_t>> symbolVariants;
};

// One spin's outcome, drawn before the reels move.
struct SlotSpin {
    // The paying line (one to three symbols) or, for a loss, three losing symbols.
    std::vector<int32_t> resultSymbols;
    int32_t winValue = 0;
    // The length of the paying line, 0 for a loss.
    int32_t winSymbolsCount = 0;
    // The paytable entry drawn, -1 for a loss.
    int entry = -1;
};

// The refill period's state as the player record keeps it.
struct SlotRefill {
    int32_t availableSpins = 0;
    int32_t maxSpinsLimit = 0;
    int32_t refillDayCount = 0;
    // Start of the period in the clock's milliseconds.
    int64_t start = 0;
};

class SlotRules {
public:
    static constexpr int kSymbolCount = 7;
    static constexpr float kAutospinPress = 0.85f;
    // 23:59:59.
    static constexpr int64_t kRefillDuration = 86'399'000;
    // The pop-up's bar runs from 20 to 951 units wide, the menu's from 0 to 660.
    static constexpr float kPopupBarMin = 20, kPopupBarSpan = 931, kMenuBarSpan = 660;

    static const std::vector<std::pair<int32_t, int32_t>>& BaseBetLevelAndValue();
    static const std::array<int32_t, 12>& DailySpinsTable();
    static const std::array<PaytableEntry, 10>& Paytable();
    static const std::array<int32_t, 9>& NoWinPool();

    // The value of the last (level, value) pair whose level is at most the player's, 0 when none.
    static int32_t BaseBet(int32_t level);
    // The spins one refill adds after the given number of refills (the table's last value from 11 on).
    static int32_t DailySpins(int32_t refillDayCount);

    // The ratio group: 3 below 0.994, 2 from 0.994 below 1.0, 1 from 1.0 below 1.017, 0 (no win) from 1.017 on.
    static int Group(float ratio);
    // The paytable entries a group draws from, both ends included.
    static std::pair<int, int> GroupEntries(int group);
    // The ratio after a spin: only whole multiples of the base bet count.
    static float NextRatio(float ratio, int32_t winValue, int32_t baseBet);
    // The entry's pay in coins, in single precision and truncated.
    static int32_t WinValue(int entry, int32_t baseBet);

    // n losing symbols from n distinct places of the pool.
    static std::vector<int32_t> GetNoWinSymbols(int n);
    // Draws one spin for the ratio and the base bet.
    static SlotSpin Draw(float ratio, int32_t baseBet);
    // Fills a line up to three symbols with losing symbols that are not on it yet, so the shown line never holds
    // more matching symbols than the result.
    static void CompleteLine(std::vector<int32_t>& line);
    // The paytable entry a shown line of three symbols pays (the highest matching), -1 when none pays.
    static int PayingEntry(const std::vector<int32_t>& line);

    // A press held longer than 0.85 s starts autospin; a shorter one (0.85 s exactly too) spins once.
    static bool IsAutospinPress(float heldSeconds) { return heldSeconds > kAutospinPress; }

    // The refill ticker's step at `now`: once the period is over, one refill (clamped to the cap; the day count
    // still advances) and a new period from now, however long the player was away. Returns whether it refilled.
    static bool Refill(SlotRefill& state, int64_t now);
    static int64_t Remaining(const SlotRefill& state, int64_t now) { return kRefillDuration - (now - state.start); }
    // The stored period start: "-1" (none yet) and a stamp that does not read both start the period now; `mended` is
    // set for the second.
    static int64_t ReadStart(const std::string& stored, int64_t now, bool& mended);

    // The stock's share of the cap, in floating point; 0 for a cap of 0.
    static float StockShare(int32_t available, int32_t cap);
    // The needle's anchored x for a ratio: -444 - min(ratio, 2), -444 for a negative ratio.
    static float NeedleX(float ratio);
};

}  // namespace quibb
