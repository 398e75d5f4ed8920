/*
 * Computes what a Versus match needs and holds the player's ticket choice, with no screen or
 * random source of its own. The tier index picks a table row, and that row's fee, budget, ticket
 * limits and prize drive the play checks, the selection, the opponent and the payout. The
 * opponent's wins are settled while its tickets are picked: a drawn number becomes a win level,
 * and the level an entry of that ticket's prize table. The selection keeps a tier, a list of ids
 * and a running price sum that must change together.
 */
#include "minigames/versus/VersusRules.h"

#include <algorithm>

namespace quibb {

const VersusTier& VersusRules::Tier(int tier) {
    return kTierTable[static_cast<size_t>(tier >= 0 && tier < kTiers ? tier : 0)];
}

int32_t VersusRules::WinLevelOf(int64_t ticketNumber) {
    if (ticketNumber < 0) return -1;
    // The bands lie end to end, and end is the first number past band j. Numbers 0 to 4 give level
    // 0, 5 to 24 level 1 and 25 to 224 level 2; from 146225 up no band matches.
    int64_t end = 0;
    for (size_t j = 0; j < kBands.size(); ++j) {
        end += kBands[j];
        if (ticketNumber < end) return static_cast<int32_t>(j);
    }
    return -1;
}

uint64_t VersusRules::PrizeAt(const std::vector<uint64_t>& prizes, int32_t level) {
    // The catalogue gives every offered ticket ten prizes; a shorter table pays nothing past its end.
    if (level < 0 || static_cast<size_t>(level) >= prizes.size()) return 0;
    return prizes[static_cast<size_t>(level)];
}

VersusRules::PlayCheck VersusRules::CheckPlay(bool online, uint64_t diamonds, int tier, int32_t selectedCount) {
    if (!online) return PlayCheck::Offline;
    // The first failing check decides, so an offline player short of diamonds gets Offline.
    // Holding exactly the fee is enough.
    if (diamonds < static_cast<uint64_t>(Tier(tier).feeGems)) return PlayCheck::TooFewDiamonds;
    if (selectedCount < Tier(tier).fewestTickets) return PlayCheck::TooFewTickets;
    return PlayCheck::Ok;
}

std::vector<bool> VersusRules::TurnOrder(int32_t playerTickets, int32_t opponentTickets) {
    std::vector<bool> order;
    int32_t mine = 0, theirs = 0;
    bool playerTurn = true;
    while (mine < playerTickets || theirs < opponentTickets) {
        // A side with no tickets left gives up its turn. The loop condition means one side still
        // has some, so the two swaps never undo each other: 2 against 3 tickets gives player,
        // opponent, player, opponent, opponent.
        if (playerTurn && mine >= playerTickets) playerTurn = false;
        if (!playerTurn && theirs >= opponentTickets) playerTurn = true;
        order.push_back(playerTurn);
        (playerTurn ? mine : theirs)++;
        playerTurn = !playerTurn;
    }
    return order;
}

float VersusRules::BarRatio(uint64_t mine, uint64_t theirs) {
    if (mine == 0 && theirs == 0) return 0.5f;
    if (mine == 0) return 0.0f;
    if (theirs == 0) return 1.0f;
    // Each sum becomes a double before the addition, since adding two large uint64_t values could
    // wrap. 300 against 100 gives 0.75, which BarX turns into 260.
    return static_cast<float>(static_cast<double>(mine) / (static_cast<double>(mine) + static_cast<double>(theirs)));
}

VersusRules::Outcome VersusRules::ResultOf(uint64_t mine, uint64_t theirs) {
    return mine > theirs ? Outcome::Win : mine == theirs ? Outcome::Draw : Outcome::Loss;
}

int32_t VersusRules::PrizeFor(int tier, Outcome outcome) {
    const int32_t prize = Tier(tier).prizeGems;
    // Integer division drops the fraction: a draw on tier 2 pays 95 / 2 = 47.
    return outcome == Outcome::Win ? prize : outcome == Outcome::Draw ? prize / 2 : 0;
}

std::optional<VersusRules::Opponent> VersusRules::GenerateOpponent(int tier, const std::vector<VersusOffer>& offers,
                                                                   const std::function<int64_t()>& drawNumber,
                                                                   const std::function<int(int)>& pick) {
    const VersusTier& t = Tier(tier);
    const uint64_t budget = t.budgetCoins;
    uint64_t sum = 0;
    // These pointers lead into offers, so the offers must stay unchanged during the call.
    std::vector<const VersusOffer*> available;
    for (const VersusOffer& o : offers)
        if (o.price <= budget) available.push_back(&o);
    if (available.empty()) return std::nullopt;
    auto priceOf = [&](int32_t id) {
        for (const VersusOffer* o : available)
            if (o->id == id) return o->price;
        return uint64_t{0};
    };
    Opponent enemy;
    for (int attempt = 0; attempt < kOpponentAttempts; ++attempt) {
        const VersusOffer& o = *available[static_cast<size_t>(pick(static_cast<int>(available.size())))];
        const auto held = static_cast<int32_t>(enemy.tickets.size());
        // The sum never exceeds the budget, so this subtraction cannot wrap. On tier 0, holding
        // one ticket of 30000 and picking one of 90000 drops the held one and brings the sum back
        // to 0; the 90000 ticket is not added in this attempt.
        if (budget - sum < o.price) {
            if (held > 0 && held < t.fewestTickets) {
                // Make room: drop the last ticket that costs more than the first one (the first when none does).
                const uint64_t firstPrice = priceOf(enemy.tickets.front());
                size_t drop = 0;
                for (size_t i = 0; i < enemy.tickets.size(); ++i)
                    if (priceOf(enemy.tickets[i]) > firstPrice) drop = i;
                sum -= priceOf(enemy.tickets[drop]);
                // Both lists lose the same index, or the later wins would belong to the wrong
                // tickets.
                enemy.tickets.erase(enemy.tickets.begin() + static_cast<std::ptrdiff_t>(drop));
                enemy.wins.erase(enemy.wins.begin() + static_cast<std::ptrdiff_t>(drop));
            }
        } else {
            enemy.tickets.push_back(o.id);
            enemy.wins.push_back(PrizeAt(o.prizes, WinLevelOf(drawNumber())));
            sum += o.price;
        }
        if (static_cast<int32_t>(enemy.tickets.size()) >= t.mostTickets) break;
    }
    // Once the attempts run out, any count from the fewest tickets up is accepted.
    if (static_cast<int32_t>(enemy.tickets.size()) < t.fewestTickets) return std::nullopt;
    return enemy;
}

void VersusSelection::Reset(int tier) {
    tier_ = tier >= 0 && tier < VersusRules::kTiers ? tier : 0;
    tickets_.clear();
    priceSum_ = 0;
}

uint64_t VersusSelection::RemainingBudget() const {
    const uint64_t budget = VersusRules::Tier(tier_).budgetCoins;
    // The sum is unsigned, so the result stops at 0 instead of wrapping.
    return priceSum_ >= budget ? 0 : budget - priceSum_;
}

int32_t VersusSelection::CountFor(int32_t id) const {
    return static_cast<int32_t>(std::count(tickets_.begin(), tickets_.end(), id));
}

bool VersusSelection::Add(int32_t id, uint64_t price) {
    // Both limits are tested before anything changes, so a refused add leaves the choice as it
    // was. With 60000 spent on tier 0, a price of 40000 still fits and 40001 does not.
    if (!CanAddMoreTickets() || RemainingBudget() < price) return false;
    tickets_.push_back(id);
    priceSum_ += price;
    return true;
}

bool VersusSelection::Remove(int32_t id, uint64_t price) {
    const auto it = std::find(tickets_.begin(), tickets_.end(), id);
    if (it == tickets_.end()) return false;
    tickets_.erase(it);
    // Only ids are stored, so the caller must pass the same price it gave to Add, or the sum
    // drifts away from the tickets held.
    priceSum_ = priceSum_ >= price ? priceSum_ - price : 0;
    return true;
}

}  // namespace quibb
