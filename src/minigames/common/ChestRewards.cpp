/*
 * Rolls what a small chest holds and pays it out in two separate steps. GetCaseWinType draws a
 * kind and takes its bounds from AmountRange; CreditCaseReward later books that pair through
 * PlayerManager or the target. The pair is the only thing handed from one step to the other.
 */
#include "minigames/common/ChestRewards.h"

#include "platform/base/Random.h"
#include "record/PlayerManager.h"

namespace quibb {

std::array<int32_t, 2> SmallCaseWinDrop::AmountRange(int32_t kind, int32_t caseSelected, int32_t bet) {
    const size_t o = (caseSelected >= 0 && caseSelected <= 3) ? static_cast<size_t>(caseSelected) : 0;
    const float b = static_cast<float>(bet);
    auto fraction = [b](const std::array<float, 2>& f) {
        // With option 0 and a bet of 1000 the coin range is {50, 100}, so 50..99 can come up; with
        // a bet of 10 it shrinks to {0, 1} and the amount is 0.
        return std::array<int32_t, 2>{static_cast<int32_t>(f[0] * b), static_cast<int32_t>(f[1] * b)};
    };
    switch (kind) {
        case Coins:
            return fraction(coinFractions[o]);
        case Experience:
            return fraction(xpFractions[o]);
        default:
            return diamondRanges[o];
    }
}

CaseReward SmallCaseWinDrop::GetCaseWinType(int32_t caseSelected, int32_t bet) {
    const size_t o = (caseSelected >= 0 && caseSelected <= 3) ? static_cast<size_t>(caseSelected) : 0;
    const auto& c = perCaseDropChances[o];
    const int r = Random::Range(0, 99);
    // For option 0, rolls 0..44 give coins, 45..94 experience and 95..98 diamonds.
    const int32_t kind = r < c[0] ? Coins : (r < c[0] + c[1] ? Experience : Diamonds);
    const auto range = AmountRange(kind, static_cast<int32_t>(o), bet);
    return {kind, Random::Range(range[0], range[1])};
}

std::string CreditCaseReward(const CaseReward& reward, ChestCreditTarget& target) {
    // A negative amount would turn into a huge number in the unsigned casts below.
    const int32_t amount = reward[1] > 0 ? reward[1] : 0;
    std::string text;
    switch (reward[0]) {
        case SmallCaseWinDrop::Diamonds:
            PlayerManager::AddDiamonds(static_cast<uint64_t>(amount), PlayerManager::Earned, false);
            text = std::to_string(amount) + " <sprite=\"IconPackMasterBar\" index=1>";
            target.RefreshCounters();
            break;
        case SmallCaseWinDrop::Experience:
            target.AddXP(amount);
            text = std::to_string(amount) + " XP";
            break;
        case SmallCaseWinDrop::Coins:
            PlayerManager::AddCoins(static_cast<uint64_t>(amount), PlayerManager::Earned, false);
            text = std::to_string(amount) + " <sprite=\"IconPackMasterBar\" index=2>";
            target.RefreshCounters();
            break;
        default:
            break;
    }
    PlayerManager::Save();
    return text;
}

}  // namespace quibb
