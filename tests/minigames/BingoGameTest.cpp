// A Bingo game from the start menu to its paid result, on the game's own clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Random.h"
#include "support/BingoTestSupport.h"

namespace quibb {
namespace {

using Phase = BingoGame::Phase;

// Drives a BingoGame step by step: tests press its buttons, push time forward with Update, Advance
// or RunUntil, then read the phase, the money record, the stored money and what the host was told.
// The phases run from the start menu through the balls, the extra-ball dialog and the finish
// countdown to the result, so reaching a later one means walking through those before it. Money is
// set before Play is pressed, because the press charges at once. The fixture's fixed seed makes
// its draws repeatable.
struct BingoGameTest : ::testing::Test, test::BingoFixture {
    void SetUp() override { Random::Seed(21); }
    // Plays a game up to the dialog, marking every shown number.
    void PlayToDialog() {
        // An ASSERT inside a helper returns from the helper alone, so a failure here is reported
        // while the calling test carries on.
        ASSERT_TRUE(game.PressPlay());
        ASSERT_TRUE(RunUntil(Phase::Dialog, 400));
        MarkAllShown();
    }
    void ExpectRecordStored() {
        EXPECT_EQ(StoredCoins(), Record().currentMoney.Get());
        EXPECT_EQ(StoredDiamonds(), Record().currentDiamonds.Get());
    }
};

// The total bet is the price per card times the number of cards. Tile 2 buys four cards, so bet
// index 3 at 25,000 a card gives 100,000.
TEST_F(BingoGameTest, CostsByBetChestOptionAndCards) {
    EXPECT_EQ(game.BingoTotalBet(), 2000u);
    EXPECT_EQ(game.BingoTotalGemCost(), 0u);
    EXPECT_EQ(game.bingoMultiplyCaseCount(), 3);
    for (int i = 0; i < 3; ++i) game.BetPlus();
    game.SelectChestOption(3);
    game.SelectCardTile(2);
    EXPECT_EQ(game.BingoTotalBet(), 100000u);
    EXPECT_EQ(game.BingoTotalGemCost(), 400u);
    EXPECT_EQ(game.bingoMultiplyCaseCount(), 5);
    // Twenty presses from index 3 would run past the last bet, so they show that the index stops
    // at 10.
    for (int i = 0; i < 20; ++i) game.BetPlus();
    EXPECT_EQ(game.bingoBetSelected, 10);
    for (int i = 0; i < 20; ++i) game.BetMinus();
    EXPECT_EQ(game.bingoBetSelected, 0);
    game.bingoBetSelected = 1;
    // The payout table turns 0, 1, 2 and 13 bingos into 0, 1, 2 and 100, so the win is 103 × 5,000
    // = 515,000. It is based on the price of one card, not on the total bet.
    game.bingoCountsPerTicket = {0, 1, 2, 13};
    EXPECT_EQ(game.BingoWin(), (0u + 1 + 2 + 100) * 5000u);
    EXPECT_EQ(game.TotalBingoCounts(), 16);
}

// The first row fails on both coins and level and gets just the money notice, which fixes the
// order of the checks. The others sit on the limits: 4 diamonds where 5 are needed, level 3 where
// 4 is needed, then exactly enough of everything, which leaves a balance of 0.
TEST(BingoGuards, MoneyIsCheckedBeforeTheLevelAndNothingIsChargedWhenEitherFails) {
    struct Case {
        uint64_t coins, diamonds;
        int32_t level;
        const char* notice;
        bool plays;
    };
    // Bet index 1 (5,000 a card) unlocks at level 4; chest option 1 costs 5 diamonds.
    for (const Case& c : {Case{4999, 100, 1, "NO_MONEY_LEFT", false}, Case{5000, 4, 9, "NO_MONEY_LEFT", false},
                          Case{5000, 5, 3, "BetLockedLevel^", false}, Case{5000, 5, 4, nullptr, true}}) {
        SCOPED_TRACE(c.coins);
        test::BingoFixture f;
        f.SetMoney(c.coins, c.diamonds, c.level);
        // BetPlus accepts a bet the level has not unlocked; the lock is applied when Play is
        // pressed.
        f.game.BetPlus();
        f.game.SelectChestOption(1);
        EXPECT_EQ(f.game.PressPlay(), c.plays);
        EXPECT_EQ(f.host.notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(f.Record().currentMoney.Get(), c.plays ? 0u : c.coins);
        EXPECT_EQ(f.Record().currentDiamonds.Get(), c.plays ? 0u : c.diamonds);
        EXPECT_EQ(f.StoredCoins(), f.Record().currentMoney.Get());
        EXPECT_EQ(f.host.vipPoints, c.plays ? 5000 : 0);
        EXPECT_EQ(f.game.PressPlay(), false) << "a second tap does not charge again";
    }
}

// Ball k, counted from 0, shows at 2 + 3.5k seconds, so the 33rd shows at 2 + 32 × 3.5 = 114. The
// dialog waits one more interval, which gives 117.5.
TEST_F(BingoGameTest, OneCardsBallsFollowEvery3Point5SecondsAndTheDialogOpensAt117Point5) {
    SetMoney(10000, 0);
    ASSERT_TRUE(game.PressPlay());
    Advance(BingoGame::kPanelSlide);
    ASSERT_EQ(game.phase(), Phase::Balls);
    const float start = game.now();
    ASSERT_EQ(game.drawnNumbers.size(), 33u);
    std::vector<float> shown;
    float dialogAt = -1;
    while (game.now() - start < 130) {
        const int before = game.ballsCount();
        game.Update(0.25f);
        if (game.ballsCount() > before) shown.push_back(game.now() - start);
        if (dialogAt < 0 && game.phase() == Phase::Dialog) dialogAt = game.now() - start;
    }
    ASSERT_EQ(shown.size(), 33u);
    for (size_t k = 0; k < shown.size(); ++k) EXPECT_FLOAT_EQ(shown[k], 2.0f + static_cast<float>(k) * 3.5f) << k;
    EXPECT_FLOAT_EQ(dialogAt, 117.5f);
    EXPECT_EQ(host.calls.size(), 33u) << "every ball is called once its roll is over";
    EXPECT_EQ(game.BallsLeftText(), 0);
    for (int32_t n : game.drawnNumbers) EXPECT_TRUE(game.BoardMarked(n));
}

TEST_F(BingoGameTest, AnOpenScreenHoldsTheNextBallAndAMarkNeedsItsBall) {
    SetMoney(10000, 0);
    ASSERT_TRUE(game.PressPlay());
    Advance(BingoGame::kPanelSlide + 2.0f);
    ASSERT_EQ(game.ballsCount(), 1);
    host.held = true;
    Advance(10);
    EXPECT_EQ(game.ballsCount(), 1);
    host.held = false;
    // Two balls fell due during the ten held seconds. The wait is therefore already over and a
    // single frame brings the next ball, but just one: overdue balls do not come in a burst.
    game.Update(0.25f);
    EXPECT_EQ(game.ballsCount(), 2);
    // A number on the card whose ball has not shown cannot be marked; a shown one can, even while rolling.
    BingoCard& card = game.cards[0];
    const int32_t first = game.drawnNumbers[0], later = game.drawnNumbers.back();
    const int unseen = card.CellOf(later);
    // CellOf gives a negative value for a number that is not on the card, so this half runs only
    // when the seeded draw put it there.
    if (unseen >= 0) {
        game.TapCell(0, unseen);
        EXPECT_FALSE(card.marked[static_cast<size_t>(unseen)]);
    }
    const int seen = card.CellOf(game.drawnNumbers[1]);
    if (seen >= 0) {
        game.TapCell(0, seen);
        EXPECT_TRUE(card.marked[static_cast<size_t>(seen)]);
    }
    (void)first;
}

TEST_F(BingoGameTest, ExtraBallsByDiamondsPayOnceAndComeAt2And7And12Seconds) {
    // 15 diamonds cover one purchase of 10 but not two. A second charge would take 10 from the 5
    // left, and an unsigned balance would wrap to a huge number.
    SetMoney(2000, 15);
    PlayToDialog();
    ASSERT_TRUE(game.DiamondButtonInteractable());
    const size_t drawn = game.drawnNumbers.size();
    game.PressMoreBallsDiamonds();
    game.PressMoreBallsDiamonds();
    game.PressMoreBallsVideo();
    EXPECT_EQ(Record().currentDiamonds.Get(), 5u) << "a double tap pays once and never wraps the balance";
    ExpectRecordStored();
    Advance(BingoGame::kPanelSlide);
    const float start = game.now();
    std::vector<float> shown;
    while (game.phase() != Phase::Finish && game.now() - start < 60) {
        const int before = game.ballsCount();
        game.Update(0.25f);
        if (game.ballsCount() > before) shown.push_back(game.now() - start);
    }
    // Extra balls keep their own 5-second spacing, not the 3.5 seconds of a one-card game.
    EXPECT_EQ(shown, (std::vector<float>{2.0f, 7.0f, 12.0f}));
    EXPECT_EQ(game.drawnNumbers.size(), drawn + 3);
    EXPECT_EQ(game.phase(), Phase::Finish) << "extra balls lead to the finish countdown";
    EXPECT_FALSE(host.settingsButtons);
}

TEST_F(BingoGameTest, TheDiamondButtonNeedsTenDiamonds) {
    SetMoney(2000, 9);
    PlayToDialog();
    EXPECT_FALSE(game.DiamondButtonInteractable());
    // Called although the button is disabled: the handler checks the balance itself and leaves
    // both the diamonds and the dialog as they were.
    game.PressMoreBallsDiamonds();
    EXPECT_EQ(Record().currentDiamonds.Get(), 9u);
    EXPECT_EQ(game.phase(), Phase::Dialog);
}

TEST_F(BingoGameTest, AVideoRewardCountsOnlyWhileItsDialogIsUp) {
    SetMoney(2000, 0);
    PlayToDialog();
    game.PressMoreBallsVideo();
    ASSERT_TRUE(host.pendingReward);
    auto late = host.pendingReward;
    Advance(11);  // the dialog times out
    EXPECT_NE(game.phase(), Phase::Dialog);
    const size_t drawn = game.drawnNumbers.size();
    late();
    Advance(20);
    EXPECT_EQ(game.drawnNumbers.size(), drawn) << "a late reward starts no extra balls";
}

TEST(BingoVideo, AVideoRewardGivesOneBallOnce) {
    test::BingoFixture f;
    f.SetMoney(2000, 0);
    ASSERT_TRUE(f.game.PressPlay());
    ASSERT_TRUE(f.RunUntil(Phase::Dialog, 400));
    const size_t before = f.game.drawnNumbers.size();
    f.game.PressMoreBallsVideo();
    f.host.pendingReward();
    f.host.pendingReward();
    f.Advance(30);
    EXPECT_EQ(f.game.drawnNumbers.size(), before + 1) << "one ball for the video, once";
}

TEST_F(BingoGameTest, TheDialogTimesOutToTheFinishCountdownWhichShowsTheResultOnce) {
    SetMoney(2000, 0);
    PlayToDialog();
    const float dialog = game.now();
    ASSERT_TRUE(RunUntil(Phase::Finish, 20));
    EXPECT_NEAR(game.now() - dialog, 10.0f + BingoGame::kPanelSlide, 0.25f) << "to the frame";
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), BingoHost::Sound::CountdownLoop), 10);
    const float finish = game.now();
    ASSERT_TRUE(RunUntil(Phase::Result, 40));
    EXPECT_FLOAT_EQ(game.now() - finish, 30.0f);
    // The countdown has already started the result, so this press has to be ignored; a second
    // result would raise the experience to 400.
    game.PressFinish();
    Advance(10);
    EXPECT_EQ(host.xp, 200) << "one result: a tenth of the total bet";
}

// The three runs end the result by Back, by leaving the game and by letting it play out. All must
// pay the same, because the amount is fixed at the first PressFinish and credited by whichever
// ending comes first.
TEST(BingoResult, TheResultIsFixedWhenItStartsAndCreditedOnceEvenWhenCutShort) {
    for (int cut = 0; cut < 3; ++cut) {
        SCOPED_TRACE(cut);
        test::BingoFixture f;
        Random::Seed(40 + static_cast<uint64_t>(cut));
        f.SetMoney(4 * 5000, 0, 10);
        f.game.BetPlus();
        f.game.SelectCardTile(2);
        ASSERT_TRUE(f.game.PressPlay());
        ASSERT_TRUE(f.RunUntil(Phase::Dialog, 400));
        f.MarkAllShown();
        f.game.PressEndGame();
        ASSERT_TRUE(f.RunUntil(Phase::Finish, 5));
        const uint64_t coinsBefore = f.Record().currentMoney.Get();  // chests already paid
        const int xpBefore = f.host.xp;
        const uint64_t win = f.game.BingoWin();
        f.game.PressFinish();
        f.game.PressFinish();
        EXPECT_EQ(f.game.resultCoins, win);
        f.Advance(BingoGame::kPanelSlide + 0.5f);
        if (cut == 0) f.game.PressResultBack();  // back before the count-up ends
        if (cut == 1) f.game.StopPlay();         // the game is left
        f.Advance(10);
        f.game.StopPlay();
        EXPECT_EQ(f.Record().currentMoney.Get(), coinsBefore + win);
        EXPECT_EQ(f.host.xp, xpBefore + 2000) << "a tenth of the total bet";
        EXPECT_EQ(f.StoredCoins(), f.Record().currentMoney.Get());
        EXPECT_FALSE(f.host.vipWait);
        // Whether a run wins depends on its seed. A lost one puts the whole bet of 4 × 5,000 into
        // the piggy bank.
        if (win == 0) {
            EXPECT_EQ(f.host.piggyCoins, 20000u);
        }
    }
}

// Coins and diamonds cover exactly two games at 2,000 and 5. The first retry empties both, so the
// second fails for lack of money.
TEST_F(BingoGameTest, RetryChargesAgainAndALostGameFeedsThePiggyBank) {
    SetMoney(4000, 10);
    game.SelectChestOption(1);
    ASSERT_TRUE(game.PressPlay());
    ASSERT_TRUE(RunUntil(Phase::Dialog, 400));
    game.PressEndGame();
    ASSERT_TRUE(RunUntil(Phase::Finish, 5));
    game.PressFinish();
    EXPECT_EQ(game.resultCoins, 0u) << "nothing marked";
    Advance(BingoGame::kPanelSlide + 0.1f);
    EXPECT_EQ(host.piggyCoins, 2000u);
    EXPECT_EQ(host.piggyDiamonds, 5u);
    EXPECT_FALSE(game.RetryInteractable());
    game.PressRetry();
    EXPECT_EQ(game.phase(), Phase::Result) << "retry waits for the count-up";
    Advance(3);
    ASSERT_TRUE(game.RetryInteractable() || host.xp > 0);
    game.PressRetry();
    EXPECT_EQ(game.phase(), Phase::Starting);
    EXPECT_EQ(Record().currentDiamonds.Get(), 0u);
    EXPECT_EQ(host.vipPoints, 4000);
    EXPECT_EQ(host.xp, 200);
    ExpectRecordStored();
    ASSERT_TRUE(RunUntil(Phase::Dialog, 400));
    game.PressEndGame();
    ASSERT_TRUE(RunUntil(Phase::Finish, 5));
    game.PressFinish();
    Advance(BingoGame::kPanelSlide + 3.0f);
    game.PressRetry();
    EXPECT_EQ(game.phase(), Phase::StartMenu) << "without the money the retry goes back to the start menu";
    EXPECT_EQ(host.notices.back(), "NO_MONEY_LEFT");
}

}  // namespace
}  // namespace quibb
