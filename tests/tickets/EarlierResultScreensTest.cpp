// The earlier result screens: the step names, the mini-game step amounts, the step-up screen's climb, its taps and
// its early close (which must cancel what it scheduled), and the sliding banner's own timing.
#include <gtest/gtest.h>

#include <string>

#include "core/GameShell.h"
#include "core/TextUtils.h"
#include "game/GameController.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/PointerClickHandler.h"
#include "support/MainSceneRig.h"
#include "tickets/ResultScreen.h"
#include "tickets/ResultScreenNew.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

// Steps 4 and 5 share a name, and steps outside 1 to 9 fall back to "CASHBACK", tried here with 0,
// 10 and -1.
TEST(EarlierResultScreens, TheNameTable) {
    const char* names[] = {"CASHBACK",      "WIN",          "BIG WIN",      "SUPER BIG WIN",
                           "MEGA BIG WIN",  "MEGA BIG WIN", "EPIC BIG WIN", "ULTRA BIG WIN",
                           "SUPERNOVA WIN", "JACKPOT",      "CASHBACK"};
    for (int step = 0; step <= 10; ++step) EXPECT_EQ(ResultScreenNew::GetNameForWinLevel(step), names[step]) << step;
    EXPECT_EQ(ResultScreenNew::GetNameForWinLevel(-1), "CASHBACK");
}

// The fraction i/e is rounded to hundredths first and then multiplied by the prize: 1000 at 1/8
// gives 0.12 and so 120, not 125. The last step pays the whole prize, as 999 at 3/3 shows, and an
// e of zero gives 0 instead of dividing.
TEST(EarlierResultScreens, MiniGameStepsShareThePrizeInRoundedHundredths) {
    struct Case {
        uint64_t prize;
        int32_t i, e;
        uint64_t amount;
    };
    // 1/8 = 0.125 rounds to the even 0.12, 3/8 = 0.375 to 0.38, 1/3 to 0.33.
    for (const Case c : {Case{1000, 1, 8, 120}, Case{1000, 3, 8, 380}, Case{1000, 1, 3, 330}, Case{999, 3, 3, 999},
                         Case{500, 1, 1, 500}, Case{500, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.i) + "/" + std::to_string(c.e));
        EXPECT_EQ(ResultScreenNew::MiniGameStepAmount(c.prize, c.i, c.e), c.amount);
    }
    // The count is held between 1 and 9: 14 gives 9, while 0 and -3 give 1.
    for (const auto& [count, step] : {std::pair{0, 1}, {1, 1}, {5, 5}, {9, 9}, {14, 9}, {-3, 1}})
        EXPECT_EQ(ResultScreenNew::BingoLastStep(count), step) << count;
    EXPECT_FLOAT_EQ(ResultScreenNew::FontSizeForLevel(3, 0, 9), 9);
    EXPECT_FLOAT_EQ(ResultScreenNew::ParticlesCountForLevel(3, 0, 9), 100);
}

// Runs the screen inside the whole main scene, where the backend's clock drives the scheduled
// steps; `closed` counts the calls of onComplete.
struct StepUpScreenTest : ::testing::Test, test::RoundRig {
    ResultScreenNew* screen = nullptr;
    int closed = 0;
    StepUpScreenTest() {
        Start(100000);
        screen = game->resultScreenNew;
        screen->onComplete = [this] { ++closed; };
    }
    // Calls the handler directly, past hit testing and the UI block, so what a tap does here
    // depends on the screen's own state alone.
    void Tap() { screen->EventClick(PointerEventData{}); }
    // A screen without a canvas counts as off.
    bool CanvasOn() const { return screen->c->GetCanvas() && screen->c->GetCanvas()->Enabled(); }
    const TicketData& Definition() { return *Selected().ticketData; }
};

TEST_F(StepUpScreenTest, ATicketClimbsStepByStepAndWaitsForATap) {
    Tap();
    EXPECT_EQ(closed, 0) << "a tap before the first opening does nothing";
    const TicketData& d = Definition();
    // The win level is an index into winPrices: with ten prizes, n - 4 is 6, the seventh prize.
    const int32_t n = static_cast<int32_t>(d.winPrices.size());
    // Win level n - 4 is step 3; the climb starts at step 1.
    screen->ShowResultTickets(d.winPrices[static_cast<size_t>(n - 4)], n - 4, 1);
    EXPECT_TRUE(CanvasOn());
    EXPECT_TRUE(GameShell::BlockUI());
    // The checks fall inside the steps, not on their edges. This one comes 1.65 s after opening,
    // during step 1; the next, 1.6 s later at 3.25 s, falls in step 2.
    backend->Advance(0.5 + 0.35 + 0.8);
    EXPECT_EQ(screen->winName->Text(), "WIN");
    backend->Advance(1.6);
    EXPECT_EQ(screen->winName->Text(), "BIG WIN");
    // At 6.55 s step 3 has been reached and its count is over, so the sum shows the full prize and
    // the screen waits for a tap.
    backend->Advance(1.6 + 1.7);
    EXPECT_EQ(screen->winName->Text(), "SUPER BIG WIN");
    EXPECT_EQ(screen->winSum->Text(), TextUtils::SeparateTousands(d.winPrices[static_cast<size_t>(n - 4)]));
    EXPECT_TRUE(screen->tapToContinueText->ActiveSelf());
    // The block is lifted while the screen is still open, since the player must now be able to
    // tap.
    EXPECT_FALSE(GameShell::BlockUI());
    Tap();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(CanvasOn());
    Tap();
    EXPECT_EQ(closed, 1) << "onComplete runs once";
}

TEST_F(StepUpScreenTest, AnEarlyTapClosesItAndNothingScheduledRunsAfterwards) {
    const TicketData& d = Definition();
    const int32_t n = static_cast<int32_t>(d.winPrices.size());
    // Level 0 is far from its last step when the taps come, so plenty is still scheduled for the
    // close to cancel.
    screen->ShowResultTickets(d.winPrices.front(), 0, 1);
    backend->Advance(0.4);
    Tap();
    EXPECT_EQ(closed, 0) << "the first 0.5 s take no tap";
    // 0.6 s after opening, just past the limit.
    backend->Advance(0.2);
    Tap();
    EXPECT_EQ(closed, 1) << "from 0.5 s on the first tap closes, whatever step runs";
    EXPECT_FALSE(GameShell::BlockUI());
    // Another screen blocks the UI now; the closed screen's steps must neither reopen nor lift that block.
    GameShell::SetBlockUI(true);
    // Copied before time moves on, so a leftover step that still counted the sum up would show as
    // a difference.
    const std::string sum = screen->winSum->Text();
    // Outlasts the whole climb, at 1.6 s for each prize and 3 s more: 19 s for ten prizes.
    backend->Advance(1.6 * n + 3);
    EXPECT_TRUE(GameShell::BlockUI());
    EXPECT_FALSE(screen->resultScreenContentGO->ActiveSelf());
    EXPECT_FALSE(screen->tapToContinueText->ActiveSelf());
    EXPECT_EQ(screen->winSum->Text(), sum);
    EXPECT_EQ(closed, 1);
    // The block is static and would outlive this test's scene, so it is taken off again.
    GameShell::SetBlockUI(false);
}

// Nothing taps in this test. The climb over three steps is done 5.75 s after opening, with the
// screen not yet closed; by 10.25 s it has closed itself and run onComplete once.
TEST_F(StepUpScreenTest, ABingoOpeningClosesByItself) {
    screen->ShowResultBingo(9000, 3);
    EXPECT_FALSE(CanvasOn()) << "these openings leave the canvas as it is";
    backend->Advance(0.5 + 0.35 + 1.6 * 2 + 1.7);
    EXPECT_EQ(screen->winName->Text(), "SUPER BIG WIN");
    EXPECT_EQ(screen->winSum->Text(), "9,000");
    EXPECT_EQ(closed, 0);
    backend->Advance(4.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(GameShell::BlockUI());
}

// The same arrangement for the sliding banner, which closes by time and needs no tap.
struct BannerScreenTest : ::testing::Test, test::RoundRig {
    ResultScreen* screen = nullptr;
    int closed = 0;
    BannerScreenTest() {
        Start(100000);
        screen = game->resultScreenOld;
        screen->onComplete = [this] { ++closed; };
    }
    bool CanvasOn() const { return screen->c->GetCanvas() && screen->c->GetCanvas()->Enabled(); }
};

TEST_F(BannerScreenTest, ItStaysItsTimeAndAnEarlyHideCancelsThePendingOne) {
    // Times are from the opening: at 0.5 s the banner has slid in to x 0, at 3.3 s it is still up,
    // and at 4.0 s it has gone.
    screen->ShowResult(1234);
    backend->Advance(0.5);
    EXPECT_TRUE(CanvasOn());
    EXPECT_FLOAT_EQ(screen->resultBg->AnchoredPosition().x, 0);
    backend->Advance(2.8);
    EXPECT_TRUE(CanvasOn());
    backend->Advance(0.7);
    EXPECT_FALSE(CanvasOn());
    EXPECT_EQ(closed, 1);
    // Closed early, then opened again: the first opening's hide must not cut the second one short.
    screen->ShowResult(50);
    backend->Advance(1.0);
    screen->HideResult();
    // Long enough for the slide out to end and onComplete to run for the early close.
    backend->Advance(0.6);
    EXPECT_EQ(closed, 2);
    screen->ShowResult(60);
    // The banner closed early had opened 1.6 s before this one, so its own hide, had it survived,
    // would have taken effect by 2.4 s into this opening. The check at 3.0 s would then find the
    // canvas off and a close too many.
    backend->Advance(3.0);
    EXPECT_TRUE(CanvasOn());
    EXPECT_EQ(closed, 2);
    backend->Advance(1.0);
    EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace quibb
