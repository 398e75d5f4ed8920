#pragma once
// The small chests of Bingo and the Pyramid. A chest's reward is rolled from the chest option (0..3) and the bet:
// first its kind from the option's odds, then its amount from the option's range. The reward is credited at once,
// and saved, when its floating text starts.
#include <array>
#include <cstdint>
#include <string>

namespace quibb {

// Element 0 the kind, element 1 the amount.
using CaseReward = std::array<int32_t, 2>;

class SmallCaseWinDrop {
public:
    enum Kind : int32_t { Coins = 0, Experience = 1, Diamonds = 2 };
    // Chance in percent of coins, experience and diamonds, per chest option.
    static constexpr std::array<std::array<int32_t, 3>, 4> perCaseDropChances{
        {{45, 50, 5}, {45, 45, 10}, {50, 30, 20}, {40, 20, 40}}};
    // Fractions of the bet bounding the coin and experience amounts, and the diamond ranges, per option; the top of
    // every range is excluded.
    static constexpr std::array<std::array<float, 2>, 4> coinFractions{
        {{0.05f, 0.1f}, {0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.5f}}};
    static constexpr std::array<std::array<float, 2>, 4> xpFractions{
        {{0.03f, 0.08f}, {0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.5f}}};
    static constexpr std::array<std::array<int32_t, 2>, 4> diamondRanges{{{1, 4}, {4, 9}, {15, 31}, {75, 131}}};

    // One reward: a roll of 0..98 for the kind, then one draw of the amount. An option outside 0..3 counts as 0.
    static CaseReward GetCaseWinType(int32_t caseSelected, int32_t bet);
    // The half-open range of the amount of a kind for an option and a bet (both bounds truncated toward zero).
    static std::array<int32_t, 2> AmountRange(int32_t kind, int32_t caseSelected, int32_t bet);
};

// Where a chest reward is credited: the game's experience (it may start a level-up) and the top bar's counters.
class ChestCreditTarget {
public:
    virtual ~ChestCreditTarget() = default;
    virtual void AddXP(int32_t xp) = 0;
    virtual void RefreshCounters() = 0;
};

// The floating reward text's crediting: adds the reward (coins and diamonds as earned, without a burst), refreshes
// the counters for coins and diamonds, and saves in every case. Returns the text the popup shows.
std::string CreditCaseReward(const CaseReward& reward, ChestCreditTarget& target);

}  // namespace quibb
