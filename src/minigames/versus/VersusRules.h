#pragma once
// The rules of a Versus match, apart from any screen: the tier table, the win-level bands of a Versus ticket
// number, the player's selection within the tier's virtual budget, the checks before the fee is taken, the
// generated opponent's tickets and pre-drawn wins, the order of the turns, the tug-of-war bar's ratio and the
// result with its diamond prize.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quibb {

struct VersusTier {
    int32_t feeGems;
    uint64_t budgetCoins;
    int32_t unlockLevel;
    int32_t prizeGems;
    int32_t mostTickets;
    int32_t fewestTickets;
};

// One ticket the start screen offers: its id, price and prize per win level (top prize first).
struct VersusOffer {
    int32_t id = 0;
    uint64_t price = 0;
    std::vector<uint64_t> prizes;
};

class VersusRules {
public:
    static constexpr int kTiers = 4;
    static constexpr std::array<VersusTier, kTiers> kTierTable{{
        {10, 100000, 3, 18, 4, 2},
        {25, 1000000, 12, 46, 6, 3},
        {50, 5000000, 24, 95, 8, 4},
        {100, 20000000, 50, 190, 10, 5},
    }};
    // Win level 0 (the top prize) first; numbers at or above their sum lose.
    static constexpr std::array<int32_t, 10> kBands{5, 20, 200, 1000, 5000, 10000, 20000, 40000, 30000, 40000};
    static constexpr int32_t kBandsSum = 146225;
    static constexpr int32_t kTicketsTotalCount = 226225;
    static constexpr int kOpponentAttempts = 1001;

    // The tier's row; an index outside the table reads tier 0.
    static const VersusTier& Tier(int tier);
    static bool IsTierLocked(int tier, int32_t playerLevel) { return playerLevel < Tier(tier).unlockLevel; }
    static std::vector<int32_t> BandsVector() { return {kBands.begin(), kBands.end()}; }

    // The win level of a ticket number, -1 for no win (and for a negative number).
    static int32_t WinLevelOf(int64_t ticketNumber);
    // The prize of a win level from a prize table; 0 for no win and for a level the table does not have.
    static uint64_t PrizeAt(const std::vector<uint64_t>& prizes, int32_t level);

    // The checks of the play button, in the order they are made.
    enum class PlayCheck { Ok, Offline, TooFewDiamonds, TooFewTickets };
    static PlayCheck CheckPlay(bool online, uint64_t diamonds, int tier, int32_t selectedCount);

    // Who plays each turn: true for the player. The player opens and the sides alternate; once one side has played
    // all its tickets the other plays the rest.
    static std::vector<bool> TurnOrder(int32_t playerTickets, int32_t opponentTickets);

    // The player's share of the bar: 0.5 when both sums are 0.
    static float BarRatio(uint64_t mine, uint64_t theirs);
    // The bar indicator's anchored x for a ratio.
    static float BarX(float ratio) { return ratio * 1040.0f - 520.0f; }

    enum class Outcome { Win, Draw, Loss };
    static Outcome ResultOf(uint64_t mine, uint64_t theirs);
    // Diamonds the result pays: the tier's prize for a win, half (rounded down) for a draw, nothing for a loss.
    static int32_t PrizeFor(int tier, Outcome outcome);

    // The opponent: ids and pre-drawn wins, index-aligned. drawNumber gives a Versus ticket number; pick gives an
    // index below its argument. Empty when no opponent could be built (no offer within the budget, or fewer than
    // the fewest tickets after every attempt).
    struct Opponent {
        std::vector<int32_t> tickets;
        std::vector<uint64_t> wins;
    };
    static std::optional<Opponent> GenerateOpponent(int tier, const std::vector<VersusOffer>& offers,
                                                    const std::function<int64_t()>& drawNumber,
                                                    const std::function<int(int)>& pick);
};

// The player's choice on the start screen: ticket ids in the order added (copies allowed) and their virtual cost.
class VersusSelection {
public:
    int tier() const { return tier_; }
    // Selects a tier and empties the choice.
    void Reset(int tier);
    const std::vector<int32_t>& tickets() const { return tickets_; }
    uint64_t priceSum() const { return priceSum_; }
    int32_t Count() const { return static_cast<int32_t>(tickets_.size()); }
    uint64_t RemainingBudget() const;
    bool CanAddMoreTickets() const { return Count() < VersusRules::Tier(tier_).mostTickets; }
    int32_t CountFor(int32_t id) const;
    // Adds a copy when the count and the remaining budget allow it; returns whether it did.
    bool Add(int32_t id, uint64_t price);
    // Removes the first copy of id; returns whether there was one.
    bool Remove(int32_t id, uint64_t price);

private:
    int tier_ = 0;
    std::vector<int32_t> tickets_;
    uint64_t priceSum_ = 0;
};

}  // namespace quibb
