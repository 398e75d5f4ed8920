// The chest roll and its crediting, and the shared result panel's timeline.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/common/ChestRewards.h"
#include "minigames/common/ResultPanel.h"
#include "platform/base/Random.h"
#include "support/BingoTestSupport.h"

namespace quibb {
namespace {

// Tests two shared pieces apart from a running game: the chest reward and the panel that plays the
// result. A chest is rolled in two steps, first the kind (0 coins, 1 experience, 2 diamonds), then
// an amount from the range for that kind, option and bet; CreditCaseReward takes such a pair and
// pays it out. The panel moves on through Update, so its tests add up the time themselves. Random
// is shared state, which a test has to seed or script before it rolls.
TEST(ChestRoll, AmountRangesTruncateTheBetFractionsAndExcludeTheirTop) {
    struct Case {
        int32_t kind, option, bet, lo, hi;
    };
    // A bet of 2001 shows the rounding: 5% is 100.05 and 10% is 200.1, cut to 100 and 200, so the
    // amounts run from 100 to 199. Diamond ranges are not fractions of the bet: a bet of 7 still
    // gives 15 to 30 at option 2.
    for (const Case& c :
         {Case{0, 2, 10000, 2000, 3000}, Case{1, 2, 10000, 2000, 3000}, Case{0, 0, 10000, 500, 1000},
          Case{1, 0, 10000, 300, 800}, Case{0, 0, 2001, 100, 200}, Case{1, 3, 5000000, 1500000, 2500000},
          Case{2, 0, 7, 1, 4}, Case{2, 1, 7, 4, 9}, Case{2, 2, 7, 15, 31}, Case{2, 3, 5000000, 75, 131}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.option << " " << c.bet);
        const auto r = SmallCaseWinDrop::AmountRange(c.kind, c.option, c.bet);
        EXPECT_EQ(r[0], c.lo);
        EXPECT_EQ(r[1], c.hi);
    }
}

// The 99 possible rolls are split at the option's limits. Option 0 gives coins for 0 to 44,
// experience for 45 to 94 and diamonds for 95 to 98, which is 45, 50 and 4 chances in 99.
TEST(ChestRoll, TheKindFollowsTheOptionsOddsOnARollOf0To98) {
    struct Case {
        int option;
        double roll;
        int32_t kind;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 44, 0}, Case{0, 45, 1}, Case{0, 94, 1}, Case{0, 95, 2}, Case{0, 98, 2}, Case{3, 39, 0},
          Case{3, 40, 1}, Case{3, 59, 1}, Case{3, 60, 2}, Case{2, 79, 1}, Case{2, 80, 2}}) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.roll);
        // The second value lands on the top of the amount range: clamped to its last value.
        Random::Script({c.roll, 1e12});
        const CaseReward r = SmallCaseWinDrop::GetCaseWinType(c.option, 10000);
        EXPECT_EQ(r[0], c.kind);
        EXPECT_EQ(r[1], SmallCaseWinDrop::AmountRange(c.kind, c.option, 10000)[1] - 1);
    }
    // Nothing higher than 98 is ever asked for: a roll of 99 would be clamped to 98 and still be diamonds.
    Random::Script({99, 0});
    EXPECT_EQ(SmallCaseWinDrop::GetCaseWinType(0, 10000)[0], 2);
    // Random is shared, so the script is cleared before other tests roll.
    Random::ClearScript();
}

TEST(ChestRoll, OverManyRollsEveryAmountStaysInItsRange) {
    Random::Seed(5);
    for (int i = 0; i < 4000; ++i) {
        const int option = i % 4;
        const CaseReward r = SmallCaseWinDrop::GetCaseWinType(option, 25000);
        // The range is looked up for the kind that was rolled, since the same option has different
        // limits for each kind.
        const auto range = SmallCaseWinDrop::AmountRange(r[0], option, 25000);
        ASSERT_GE(r[1], range[0]);
        ASSERT_LT(r[1], range[1]);
    }
}

TEST(ChestCredit, EachKindIsCreditedOnceAndSaved) {
    test::BingoFixture f;
    f.SetMoney(1000, 20);
    EXPECT_EQ(CreditCaseReward({0, 250}, f.host), "250 <sprite=\"IconPackMasterBar\" index=2>");
    EXPECT_EQ(CreditCaseReward({2, 7}, f.host), "7 <sprite=\"IconPackMasterBar\" index=1>");
    EXPECT_EQ(CreditCaseReward({1, 300}, f.host), "300 XP");
    EXPECT_EQ(CreditCaseReward({5, 300}, f.host), "") << "an unknown kind credits nothing";
    EXPECT_EQ(f.Record().currentMoney.Get(), 1250u);
    EXPECT_EQ(f.Record().currentDiamonds.Get(), 27u);
    EXPECT_EQ(f.StoredCoins(), 1250u);
    EXPECT_EQ(f.StoredDiamonds(), 27u);
    EXPECT_EQ(f.host.xp, 300);
    EXPECT_EQ(f.host.refreshes, 2) << "experience does not refresh the counters";
}

TEST(ResultPanel, TheSequenceLastsItsStepsAndCompletesOnce) {
    struct Case {
        int32_t chests, xp;
        uint64_t coins;
        float delay, total;
    };
    // delay + 0.6 + (0.5 with chests) + (0.55 with xp, else 0.3) + (1.25 with coins) + 0.55.
    for (const Case& c :
         {Case{2, 200, 4000, 0, 0.6f + 0.5f + 0.55f + 1.25f + 0.55f}, Case{0, 0, 0, 0, 0.6f + 0.3f + 0.55f},
          Case{0, 0, 0, 0.6f, 1.2f + 0.3f + 0.55f}, Case{3, 0, 10, 0, 0.6f + 0.5f + 0.3f + 1.25f + 0.55f}}) {
        SCOPED_TRACE(c.total);
        PyramidBingResultUI panel;
        int completed = 0, nothing = 0;
        panel.onNothingWon = [&] { ++nothing; };
        panel.AnimateResult(
            c.chests, c.xp, c.coins, [&] { ++completed; }, c.delay);
        // Title and stars are set by AnimateResult itself, before the first Update.
        EXPECT_EQ(panel.titleTerm, c.coins > 0 ? "YourWin" : "Nothing");
        EXPECT_EQ(panel.starsShown, c.coins == 0);
        float t = 0;
        while (completed == 0 && t < 10) {
            panel.Update(0.01f);
            t += 0.01f;
            // Retry may open during the last 0.55-second step, ahead of the completion; 0.56 adds
            // one frame of slack.
            if (completed == 0 && t < c.total - 0.56f) {
                ASSERT_FALSE(panel.retryInteractable) << t;
            }
        }
        // Time moves in frames of 0.01, so the end can be seen up to one frame late.
        EXPECT_NEAR(t, c.total, 0.011f);
        EXPECT_TRUE(panel.retryInteractable);
        EXPECT_EQ(panel.caseText, testing::PrintToString(c.chests));
        EXPECT_EQ(panel.xpText, c.xp > 0 ? (testing::Message() << "+" << c.xp).GetString() : std::string("0"));
        EXPECT_EQ(panel.winText, (testing::Message() << "+" << c.coins << " <sprite=2>").GetString());
        EXPECT_FLOAT_EQ(panel.ribbonY, c.coins > 0 ? -63.0f : -1063.0f);
        EXPECT_EQ(nothing, c.coins == 0 ? 1 : 0);
        for (int i = 0; i < 100; ++i) panel.Update(0.05f);
        EXPECT_EQ(completed, 1);
    }
}

TEST(ResultPanel, ASecondSequenceStopsTheFirstWhoseCompletionNeverRuns) {
    PyramidBingResultUI panel;
    int first = 0, second = 0;
    panel.AnimateResult(
        1, 10, 100, [&] { ++first; }, 0);
    // The first sequence would last 3.45 seconds, so it is cut off in the middle here. The 5
    // seconds run below outlast what was left of it, which proves that it was stopped and not just
    // delayed.
    panel.Update(1.0f);
    panel.AnimateResult(
        0, 0, 0, [&] { ++second; }, 0);
    EXPECT_EQ(panel.caseText, "0");
    EXPECT_FALSE(panel.retryInteractable);
    for (int i = 0; i < 100; ++i) panel.Update(0.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace quibb
