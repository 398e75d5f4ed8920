// The Versus rules: bands, selection, play checks, opponent generation, turn order, bar and prize.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "minigames/versus/VersusRules.h"

namespace quibb {
namespace {

using Check = VersusRules::PlayCheck;
using Outcome = VersusRules::Outcome;

// A number belongs to the first band whose running sum lies above it, so 4 is level 0 but 5 is
// level 1. Each sum is tried together with the number just below it; from 146225 on, and below 0,
// no band matches and the level is -1.
TEST(VersusRulesTest, BandEdgesGiveTheirLevels) {
    struct Case {
        int64_t number;
        int32_t level;
    };
    // The running sums of the bands: 5, 25, 225, 1225, 6225, 16225, 36225, 76225, 106225, 146225.
    const Case cases[] = {{0, 0},      {4, 0},      {5, 1},       {24, 1},      {25, 2},    {224, 2},
                          {225, 3},    {1224, 3},   {1225, 4},    {6224, 4},    {6225, 5},  {16224, 5},
                          {16225, 6},  {36224, 6},  {36225, 7},   {76224, 7},   {76225, 8}, {106224, 8},
                          {106225, 9}, {146224, 9}, {146225, -1}, {226224, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(VersusRules::WinLevelOf(c.number), c.level) << c.number;
    int64_t sum = 0;
    // A band changed without changing kBandsSum to match fails here.
    for (int32_t b : VersusRules::kBands) sum += b;
    EXPECT_EQ(sum, VersusRules::kBandsSum);
}

// -1 is what WinLevelOf gives for a number that wins nothing, and 3 is the first level past three
// prizes; both must pay 0 instead of reading outside the list.
TEST(VersusRulesTest, PrizeOfALevelOutsideTheTableIsNothing) {
    const std::vector<uint64_t> three{900, 50, 7};
    EXPECT_EQ(VersusRules::PrizeAt(three, 0), 900u);
    EXPECT_EQ(VersusRules::PrizeAt(three, 2), 7u);
    EXPECT_EQ(VersusRules::PrizeAt(three, 3), 0u);
    EXPECT_EQ(VersusRules::PrizeAt(three, 9), 0u);
    EXPECT_EQ(VersusRules::PrizeAt(three, -1), 0u);
}

TEST(VersusRulesTest, SelectionKeepsCountAndBudget) {
    VersusSelection s;
    s.Reset(0);  // budget 100000, at most 4
    EXPECT_TRUE(s.Add(1, 40000));
    EXPECT_TRUE(s.Add(1, 40000));
    EXPECT_EQ(s.CountFor(1), 2);
    // 100000 less 80000 leaves 20000, so 20001 is one too dear. The refused ticket must cost
    // nothing, or the 20000 added next would not fit.
    EXPECT_FALSE(s.Add(2, 20001)) << "over the remaining budget";
    EXPECT_TRUE(s.Add(2, 20000));
    EXPECT_EQ(s.RemainingBudget(), 0u) << "the whole budget spent";
    // A price of 0 fits even a spent budget, and this is the fourth ticket; the next refusal can
    // then come from the count alone.
    EXPECT_TRUE(s.Add(3, 0));
    EXPECT_FALSE(s.CanAddMoreTickets());
    EXPECT_FALSE(s.Add(4, 0)) << "the tier's most tickets";
    EXPECT_TRUE(s.Remove(1, 40000));
    EXPECT_EQ(s.RemainingBudget(), 40000u) << "a removed copy gives its price back";
    EXPECT_EQ(s.CountFor(1), 1);
    EXPECT_EQ(s.tickets(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(s.Remove(9, 100));
    s.Reset(3);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.RemainingBudget(), 20000000u);
}

TEST(VersusRulesTest, PlayChecksOfflineThenDiamondsThenCount) {
    struct Case {
        bool online;
        uint64_t diamonds;
        int tier;
        int32_t count;
        Check expected;
    };
    // The fee is 10 in tier 0 and 100 in tier 3, the fewest tickets 2 and 5, and having exactly
    // that much is enough. Rows that fail two checks show which answer wins: 9 diamonds with no
    // tickets gives TooFewDiamonds.
    const Case cases[] = {
        {false, 0, 0, 0, Check::Offline},
        {true, 9, 0, 0, Check::TooFewDiamonds},
        {true, 10, 0, 1, Check::TooFewTickets},
        {true, 10, 0, 2, Check::Ok},
        {true, 99, 3, 10, Check::TooFewDiamonds},
        {true, 100, 3, 4, Check::TooFewTickets},
        {true, 100, 3, 5, Check::Ok},
        {false, 1000, 1, 6, Check::Offline},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersusRules::CheckPlay(c.online, c.diamonds, c.tier, c.count), c.expected)
            << c.online << " " << c.diamonds << " " << c.tier << " " << c.count;
}

// The player starts and the sides alternate while both have tickets left; then the side with more
// plays on alone. With 4 against 2 that is two pairs and two more turns for the player.
TEST(VersusRulesTest, TurnOrderAlternatesThenRunsOut) {
    const bool P = true, O = false;
    EXPECT_EQ(VersusRules::TurnOrder(4, 2), (std::vector<bool>{P, O, P, O, P, P}));
    EXPECT_EQ(VersusRules::TurnOrder(2, 4), (std::vector<bool>{P, O, P, O, O, O}));
    EXPECT_EQ(VersusRules::TurnOrder(3, 3), (std::vector<bool>{P, O, P, O, P, O}));
    EXPECT_EQ(VersusRules::TurnOrder(0, 2), (std::vector<bool>{O, O}));
    EXPECT_TRUE(VersusRules::TurnOrder(0, 0).empty());
}

TEST(VersusRulesTest, BarRatioTable) {
    struct Case {
        uint64_t mine, theirs;
        float ratio;
    };
    // The ratio is the player's share of both sums, so 1 and 3 give 1 / 4. Two zeros have no share
    // to work out and put the bar in the middle.
    const Case cases[] = {{0, 0, 0.5f}, {0, 7, 0.0f}, {7, 0, 1.0f}, {1, 3, 0.25f}, {3, 1, 0.75f}, {5, 5, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(VersusRules::BarRatio(c.mine, c.theirs), c.ratio);
    EXPECT_FLOAT_EQ(VersusRules::BarX(0.0f), -520.0f);
    EXPECT_FLOAT_EQ(VersusRules::BarX(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(VersusRules::BarX(1.0f), 520.0f);
}

TEST(VersusRulesTest, ResultAndPrizePerTier) {
    // A draw pays half the win rounded down, 95 giving 47. The loop indexes these arrays by tier,
    // so a tier added to kTiers needs an entry in both.
    const int32_t win[] = {18, 46, 95, 190}, draw[] = {9, 23, 47, 95};
    for (int tier = 0; tier < VersusRules::kTiers; ++tier) {
        EXPECT_EQ(VersusRules::PrizeFor(tier, VersusRules::ResultOf(10, 9)), win[tier]);
        EXPECT_EQ(VersusRules::PrizeFor(tier, VersusRules::ResultOf(0, 0)), draw[tier]) << "both 0 is a draw";
        EXPECT_EQ(VersusRules::PrizeFor(tier, VersusRules::ResultOf(500, 500)), draw[tier]);
        EXPECT_EQ(VersusRules::PrizeFor(tier, VersusRules::ResultOf(9, 10)), 0);
    }
}

TEST(VersusRulesTest, TierLocksByLevel) {
    EXPECT_TRUE(VersusRules::IsTierLocked(0, 2));
    EXPECT_FALSE(VersusRules::IsTierLocked(0, 3));
    EXPECT_TRUE(VersusRules::IsTierLocked(3, 49));
    EXPECT_FALSE(VersusRules::IsTierLocked(3, 50));
}

std::vector<VersusOffer> Offers() {
    std::vector<VersusOffer> offers;
    const uint64_t prices[] = {500, 1000, 2500, 5000, 10000, 25000, 50000, 100000, 250000, 1000000, 5000000};
    int32_t id = 1;
    for (uint64_t p : prices) {
        VersusOffer o{id++, p, {}};
        // Prizes run from ten times the price down to the price itself, best first: the 500 ticket
        // has 5000, 4500 and so on to 500. The win check in the many-seeds test rests on this.
        for (uint64_t k = 0; k < 10; ++k) o.prizes.push_back(p * (10 - k));
        offers.push_back(o);
    }
    return offers;
}

uint64_t PriceOf(const std::vector<VersusOffer>& offers, int32_t id) {
    for (const VersusOffer& o : offers)
        if (o.id == id) return o.price;
    return 0;
}

TEST(VersusRulesTest, OpponentOverManySeedsKeepsTheTierRules) {
    const std::vector<VersusOffer> offers = Offers();
    for (int tier = 0; tier < VersusRules::kTiers; ++tier) {
        const VersusTier& t = VersusRules::Tier(tier);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            // Tiers are far fewer than 7919, so no two pairs of seed and tier share a generator
            // seed, and a failed build can be repeated from the printed pair.
            std::mt19937 rng(seed * 7919u + static_cast<uint32_t>(tier));
            int64_t lastNumber = 0;
            auto draw = [&] { return lastNumber = std::uniform_int_distribution<int64_t>(0, 226224)(rng); };
            // The range 0 to n - 1 is valid only for n of at least 1, so the generator must not
            // ask for a pick from an empty list.
            auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
            const auto enemy = VersusRules::GenerateOpponent(tier, offers, draw, pick);
            ASSERT_TRUE(enemy.has_value()) << tier << " " << seed;
            ASSERT_EQ(enemy->tickets.size(), enemy->wins.size());
            const auto n = static_cast<int32_t>(enemy->tickets.size());
            EXPECT_GE(n, t.fewestTickets);
            EXPECT_LE(n, t.mostTickets);
            uint64_t sum = 0;
            for (size_t i = 0; i < enemy->tickets.size(); ++i) {
                const uint64_t price = PriceOf(offers, enemy->tickets[i]);
                EXPECT_LE(price, t.budgetCoins);
                sum += price;
                // Every win is one of the ticket's prizes or nothing.
                const uint64_t w = enemy->wins[i];
                // For the 500 ticket a win of 4500 passes, being 9 times the price; 5500 would be
                // 11 times and fail.
                EXPECT_TRUE(w == 0 || (w % price == 0 && w / price >= 1 && w / price <= 10)) << w;
            }
            EXPECT_LE(sum, t.budgetCoins);
        }
    }
}

TEST(VersusRulesTest, OpponentWinsFollowTheDrawnBand) {
    const std::vector<VersusOffer> offers = Offers();
    // Always the cheapest ticket; numbers walk the band edges.
    const std::vector<int64_t> numbers{0, 5, 146224, 146225};
    size_t k = 0;
    auto draw = [&] { return numbers[k++ % numbers.size()]; };
    const auto enemy = VersusRules::GenerateOpponent(0, offers, draw, [](int) { return 0; });
    ASSERT_TRUE(enemy.has_value());
    EXPECT_EQ(enemy->tickets, (std::vector<int32_t>{1, 1, 1, 1}));
    // The numbers give levels 0, 1, 9 and -1, so ticket 1 pays its first, second and last prize
    // and then nothing. This needs one draw per ticket, in ticket order.
    EXPECT_EQ(enemy->wins, (std::vector<uint64_t>{5000, 4500, 500, 0}));
}

TEST(VersusRulesTest, OpponentCannotBeBuiltWithoutAffordableTickets) {
    // At 200000 against tier 0's budget of 100000 nothing is affordable, and the empty list comes
    // to the same: no opponent, not an endless search.
    std::vector<VersusOffer> dear{{1, 200000, std::vector<uint64_t>(10, 1)}};
    auto draw = [] { return int64_t{0}; };
    EXPECT_FALSE(VersusRules::GenerateOpponent(0, dear, draw, [](int) { return 0; }).has_value());
    EXPECT_FALSE(VersusRules::GenerateOpponent(0, {}, draw, [](int) { return 0; }).has_value());
    // One ticket fits the budget but two do not: never the fewest two.
    std::vector<VersusOffer> half{{1, 60000, std::vector<uint64_t>(10, 1)}};
    EXPECT_FALSE(VersusRules::GenerateOpponent(0, half, draw, [](int) { return 0; }).has_value());
}

TEST(VersusRulesTest, OpponentDropsTheLastDearerTicketToReachTheFewest) {
    // Tier 3: budget 20000000, at least 5 tickets. A, B, B, then C no longer fits with three held: the last ticket
    // dearer than the first (the second B) goes; then C, and A until the budget is spent.
    const uint64_t A = 1000000, B = 5000000, C = 10000000;
    std::vector<VersusOffer> offers{{1, A, std::vector<uint64_t>(10, 0)},
                                    {2, B, std::vector<uint64_t>(10, 0)},
                                    {3, C, std::vector<uint64_t>(10, 0)}};
    // The refused C uses up a pick, so its index stands twice. In millions: 1 + 5 + 5 = 11 leaves
    // 9, too little for 10; without the second B, 6 + 10 = 16 leaves 4, which four A fill once the
    // list runs out and index 0 is given.
    std::vector<int> picks{0, 1, 1, 2, 2};
    size_t k = 0;
    auto pick = [&](int) { return k < picks.size() ? picks[k++] : 0; };
    const auto enemy = VersusRules::GenerateOpponent(
        3, offers, [] { return int64_t{0}; }, pick);
    ASSERT_TRUE(enemy.has_value());
    EXPECT_EQ(enemy->tickets, (std::vector<int32_t>{1, 2, 3, 1, 1, 1, 1}));
}

TEST(VersusRulesTest, OpponentWithOneTicketDropsItWhenTheNextDoesNotFit) {
    std::vector<VersusOffer> offers{{1, 10000, std::vector<uint64_t>(10, 0)}, {2, 95000, std::vector<uint64_t>(10, 0)}};
    // With 10000 held, 90000 is left and 95000 does not fit; with 95000 held, 5000 is left and
    // 10000 does not fit. A lone ticket has none dearer after it, so it goes itself. If ticket 2
    // stayed, nothing would fit beside it and the fewest two could not be reached.
    std::vector<int> picks{0, 1, 1, 0};
    size_t k = 0;
    auto pick = [&](int) { return k < picks.size() ? picks[k++] : 0; };
    const auto enemy = VersusRules::GenerateOpponent(
        0, offers, [] { return int64_t{0}; }, pick);
    ASSERT_TRUE(enemy.has_value());
    // 1; 2 does not fit, 1 dropped; 2; 1 does not fit, 2 dropped; then 1 four times.
    EXPECT_EQ(enemy->tickets, (std::vector<int32_t>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace quibb
