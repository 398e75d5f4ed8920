// The big-win screen in the whole main scene on the headless clock: its climb step by step, the particle levels,
// the counting prize, the end sounds, the skip and the close.
#include "tickets/ResultScreenNew2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSounds.h"
#include "core/TextUtils.h"
#include "game/GameController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Button.h"
#include "platform/engine/KeyframeAnimator.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "support/MainSceneRig.h"
#include "support/SoundPool.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

struct ResultScreenTest : ::testing::Test, test::RoundRig {
    SilentAudioBackend audio;
    ResultScreenNew2* screen = nullptr;
    int completed = 0;
    // The time the screen was opened at, in seconds of game time.
    double openedAt = 0;

    ResultScreenTest() {
        AudioBackend::SetCurrent(&audio);
        Start(100000);
        screen = game->resultScreen;
        screen->onComplete = [this] { ++completed; };
    }
    ~ResultScreenTest() override {
        backend.reset();
        AudioBackend::SetCurrent(nullptr);
    }
    double Now() { return Engine::Get().GetTime().time; }
    // Opens the screen for the selected ticket's win level, so that its last step is `step`.
    void Open(int32_t step, uint64_t prize = 4500) {
        const int32_t prizes = static_cast<int32_t>(Selected().ticketData->winPrices.size());
        ASSERT_EQ(prizes, 10);
        screen->ShowResultTickets(prize, prizes - 1 - step, 0);
        openedAt = Now();
    }
    // Runs the clock to `t` seconds after the opening.
    void At(double t) { backend->Advance(t - (Now() - openedAt)); }
    std::vector<int> ActiveAnimations() {
        std::vector<int> on;
        for (size_t a = 0; a < screen->resultAnimations.size(); ++a)
            if (screen->resultAnimations[a]->GetNode().ActiveSelf()) on.push_back(static_cast<int>(a));
        return on;
    }
    static bool On(const ParticleEmitter* p) { return p->GetNode().ActiveSelf() && p->IsPlaying(); }
    // The clips the pool plays, in pool order.
    std::string PoolPlaying() { return test::PoolPlaying(*game->gs); }
};

TEST(ResultScreenSteps, WinLevelsGiveStepsWithinTheTableAndStepFourHasNoAnimation) {
    struct Case {
        int32_t prizes, level, step;
    };
    for (const Case& c : {Case{10, 0, 9}, Case{10, 9, 0}, Case{10, 4, 5}, Case{7, 0, 6}, Case{12, 0, 9}, Case{12, 1, 9},
                          Case{10, 12, 0}, Case{0, -1, 0}}) {
        SCOPED_TRACE(std::to_string(c.prizes) + " prizes, level " + std::to_string(c.level));
        EXPECT_EQ(ResultScreenNew2::StepForWinLevel(c.prizes, c.level), c.step);
    }
    ResultScreenNew2 screen;
    screen.resultAnimations.assign(9, nullptr);
    const std::vector<int32_t> animation = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8};
    for (int32_t step = 0; step <= 9; ++step) EXPECT_EQ(screen.AnimationForStep(step), animation[step]) << step;
    struct Pyramid {
        uint64_t prize, bet;
        int32_t level, step;
    };
    for (const Pyramid& p : {Pyramid{200, 100, 2, 1}, Pyramid{201, 100, 2, 2}, Pyramid{1000, 100, 3, 3},
                             Pyramid{2500, 100, 4, 4}, Pyramid{5000, 100, 4, 6}, Pyramid{20000, 100, 5, 7},
                             Pyramid{30000, 100, 5, 8}, Pyramid{100, 100, 6, 9}, Pyramid{30100, 100, 5, 9}})
        EXPECT_EQ(ResultScreenNew2::PyramidStep(p.prize, p.bet, p.level), p.step) << p.prize << "/" << p.bet;
}

// The lowest prize: one step at 0.35 s into the climb, particle level 0, the count over 0.35 + 0.9 s, the cash-back
// fanfare, and taps held back until the count ends.
TEST_F(ResultScreenTest, TheLowestPrizeRunsOneStepAndEndsWithTheCashBackFanfare) {
    Open(0);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(GameController::BlockUI());
    At(0.6);
    EXPECT_TRUE(ActiveAnimations().empty()) << "the climb starts 0.3 s after the opening, its step 0.35 s later";
    At(0.7);
    EXPECT_EQ(ActiveAnimations(), std::vector<int>{0});
    EXPECT_TRUE(On(screen->mainParticles));
    EXPECT_FALSE(On(screen->coinsParticles));
    EXPECT_FALSE(On(screen->fireworks1));
    EXPECT_FALSE(On(screen->fireworks2));
    EXPECT_FLOAT_EQ(screen->CountDuration(), 1.25f);
    EXPECT_TRUE(game->gs->winCounterLoopSource->IsPlaying());
    At(1.5);
    EXPECT_FALSE(screen->lastAnim);
    EXPECT_TRUE(GameController::BlockUI()) << "the only step is the last: no skip before the count ends";
    At(1.6);
    EXPECT_FLOAT_EQ(screen->resultAnimations[0]->Speed(), 0) << "frozen 0.9 s into its step";
    EXPECT_TRUE(screen->lastAnim);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_TRUE(screen->tapToContinueText->ActiveSelf());
    EXPECT_EQ(screen->winValueTxts->Text(), TextUtils::SpriteFontNumber(4500));
    EXPECT_NE(PoolPlaying().find("resultStartCashback"), std::string::npos) << PoolPlaying();
    EXPECT_EQ(PoolPlaying().find("resultEnd"), std::string::npos) << "no level sound for step 0: " << PoolPlaying();
    EXPECT_FALSE(game->gs->winCounterLoopSource->IsPlaying());
    EXPECT_TRUE(game->gs->applauseLoopSource->IsPlaying());
    EXPECT_TRUE(game->gs->coinsLoopSource->IsPlaying());
    EXPECT_EQ(ActiveAnimations(), std::vector<int>{0}) << "the last step stays on screen";
    EXPECT_EQ(completed, 0);
}

// The top prize of a ten-prize ticket: steps 0 to 9 two seconds apart, step 3 held through the slot of step 4,
// animations 0 to 8 with growing particle levels, and the count over 0.35 + 18 + 0.9 s.
TEST_F(ResultScreenTest, TheTopPrizeClimbsEveryStepWithItsAnimationAndParticles) {
    Open(9, 30000000);
    struct Step {
        int step;
        std::vector<int> shown;
        bool coins, fireworks2, fireworks1;
        float rate;
    };
    const std::vector<Step> steps = {
        {0, {0}, false, false, false, 0}, {1, {1}, true, false, false, 15}, {2, {2}, true, true, false, 20},
        {3, {3}, true, true, false, 20},  {4, {3}, true, true, false, 20},  {5, {4}, true, true, true, 30},
        {6, {5}, true, true, true, 35},   {7, {6}, true, true, true, 40},   {8, {7}, true, true, true, 45},
        {9, {8}, true, true, true, 50},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(s.step));
        // Half a second into the step: the climb began 0.3 s after the opening, each step 2 s after the last.
        At(0.3 + 0.35 + 2.0 * s.step + 0.5);
        EXPECT_EQ(ActiveAnimations(), s.shown);
        EXPECT_TRUE(On(screen->mainParticles));
        EXPECT_EQ(On(screen->coinsParticles), s.coins);
        EXPECT_EQ(On(screen->fireworks2), s.fireworks2);
        EXPECT_EQ(On(screen->fireworks1), s.fireworks1);
        EXPECT_FLOAT_EQ(screen->coinsParticles->rateOverTime, s.rate);
        EXPECT_FALSE(GameController::BlockUI()) << "taps can skip from the first intermediate step on";
        EXPECT_FALSE(screen->lastAnim);
    }
    EXPECT_FLOAT_EQ(screen->CountDuration(), 19.25f);
    At(0.3 + 19.25 - 0.05);
    EXPECT_FALSE(screen->lastAnim);
    At(0.3 + 19.25 + 0.05);
    EXPECT_TRUE(screen->lastAnim);
    EXPECT_EQ(screen->winValueTxts->Text(), TextUtils::SpriteFontNumber(30000000));
    EXPECT_FLOAT_EQ(screen->resultAnimations[8]->Speed(), 0);
    const std::string pool = PoolPlaying();
    const size_t level = pool.find("resultEndJackpot"), fanfare = pool.find("resultStartUltraSupernovaJackpot");
    ASSERT_NE(level, std::string::npos) << pool;
    ASSERT_NE(fanfare, std::string::npos) << pool;
    EXPECT_LT(level, fanfare) << "the level sound first, then the fanfare";
}

// A tap during the climb jumps to the last step with the whole prize; a tap after its count closes the screen, and
// the completion runs once whatever taps or back presses follow.
TEST_F(ResultScreenTest, ATapSkipsToTheLastStepAndASecondTapClosesAndCompletesOnce) {
    Open(9, 30000000);
    At(0.5);
    ASSERT_TRUE(GameController::BlockUI());
    backend->TapNode("ResultScreenBG");
    At(0.55);
    EXPECT_TRUE(ActiveAnimations().empty()) << "a tap before the first step is held back by the UI block";
    At(4.0);
    ASSERT_EQ(ActiveAnimations(), std::vector<int>{1});
    backend->TapNode("ResultScreenBG");
    backend->StepFrames(1);
    const double skippedAt = Now();
    EXPECT_TRUE(GameController::BlockUI());
    EXPECT_TRUE(ActiveAnimations().empty()) << "the climb's animations are reset";
    EXPECT_EQ(screen->winValueTxts->Text(), TextUtils::SpriteFontNumber(30000000)) << "the whole prize at once";
    EXPECT_FLOAT_EQ(screen->CountDuration(), 1.25f);
    backend->Advance(0.5);
    EXPECT_EQ(ActiveAnimations(), std::vector<int>{8}) << "only the last step runs, 0.35 s after the tap";
    EXPECT_TRUE(On(screen->fireworks1));
    EXPECT_FALSE(screen->lastAnim);
    backend->Advance(skippedAt + 1.3 - Now());
    EXPECT_TRUE(screen->lastAnim);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_NE(PoolPlaying().find("resultEndJackpot"), std::string::npos) << PoolPlaying();
    EXPECT_EQ(completed, 0);

    backend->TapNode("ResultScreenBG");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(screen->HasClickAction());
    EXPECT_TRUE(screen->IsShown()) << "the background fades out over 0.1 s";
    // The back key while it fades runs the screen's action, which is gone: nothing happens.
    screen->OnClick();
    backend->StepFrames(1);
    EXPECT_EQ(completed, 1);
    backend->Advance(0.2);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(ActiveAnimations().empty());
    EXPECT_FALSE(screen->mainParticles->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->coinsParticles->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->tapToContinueText->ActiveSelf());
    EXPECT_FALSE(screen->winValueTxts->ActiveSelf());
    EXPECT_FALSE(game->gs->applauseLoopSource->IsPlaying());
    EXPECT_FALSE(game->gs->coinsLoopSource->IsPlaying());
    screen->OnClick();
    backend->Advance(1.0);
    EXPECT_EQ(completed, 1) << "a tap on the closed screen does nothing";
    EXPECT_EQ(screen->onComplete, nullptr);
}

// The start sound and the win-counter loop come with the first step; ticket 101 has a start sound of its own.
TEST(ResultScreenStart, TicketOneHundredOneOpensWithItsOwnStartSoundAndTheOthersWithTheCommonOne) {
    struct Case {
        int32_t id;
        const char* sound;
        const char* other;
    };
    for (const Case& c : {Case{101, "winHalloween", "startWinAll"}, Case{0, "startWinAll", "winHalloween"}}) {
        SCOPED_TRACE(c.id);
        SilentAudioBackend audio;
        AudioBackend::SetCurrent(&audio);
        {
            test::RoundRig rig;
            rig.Start(1000, c.id);
            ASSERT_EQ(rig.Selected().ID(), c.id);
            GameSounds& gs = *rig.game->gs;
            auto playing = [&gs](const char* clip) {
                for (auto& s : gs.soundSource)
                    if (s->IsPlaying() && s->Clip()->Name() == clip) return true;
                return false;
            };
            rig.game->resultScreen->ShowResultTickets(1000, 0, 0);
            rig.backend->Advance(0.6);
            EXPECT_FALSE(playing(c.sound));
            EXPECT_FALSE(gs.winCounterLoopSource->IsPlaying());
            rig.backend->Advance(0.1);
            EXPECT_TRUE(playing(c.sound));
            EXPECT_FALSE(playing(c.other));
            EXPECT_TRUE(gs.winCounterLoopSource->IsPlaying());
        }
        AudioBackend::SetCurrent(nullptr);
    }
}

// The mini-game openings climb from step 1, keep the Bingo count within the steps, and play no ticket fanfare.
TEST_F(ResultScreenTest, TheBingoOpeningClimbsFromStepOneAndEndsWithoutATicketFanfare) {
    screen->ShowResultBingo(5000, 12);
    openedAt = Now();
    At(0.3 + 0.35 + 0.5);
    EXPECT_EQ(screen->LastStep(), 9);
    EXPECT_EQ(ActiveAnimations(), std::vector<int>{1});
    EXPECT_EQ(screen->td, nullptr);
    At(0.3 + 0.35 + 2.0 * 8 + 0.9 + 0.05);
    EXPECT_TRUE(screen->lastAnim);
    EXPECT_EQ(PoolPlaying().find("resultStart"), std::string::npos) << PoolPlaying();
    EXPECT_EQ(PoolPlaying().find("resultEnd"), std::string::npos) << PoolPlaying();
    backend->TapNode("ResultScreenBG");
    EXPECT_EQ(completed, 1);
    screen->onComplete = [this] { ++completed; };
    backend->Advance(0.5);
    screen->ShowResultBingo(5000, 0);
    backend->Advance(0.4);
    EXPECT_EQ(screen->LastStep(), 1) << "no Bingo gives the first step";
}

// In the round: a win opens the screen, which hands back to the after-ticket panel once it closes.
TEST_F(ResultScreenTest, AWinningTicketOpensTheScreenAndItsCloseBringsTheAfterTicketPanel) {
    for (int round = 0; round < 40; ++round) {
        game->ui.buyTicketBtn->Click();
        backend->Advance(1.0);
        if (game->winValue != 0) break;
        game->ui.checkWinBtn->Click();
        backend->Advance(0.5);
        game->ReturnOneStateBack();
        backend->Advance(1.0);
    }
    ASSERT_NE(game->winValue, 0u);
    game->ui.checkWinBtn->Click();
    backend->Advance(3.0);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_NE(game->buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
    EXPECT_EQ(screen->LastStep(), ResultScreenNew2::StepForWinLevel(
                                      static_cast<int32_t>(Selected().ticketData->winPrices.size()), game->winLevel));
    FinishResult();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(game->buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
}

}  // namespace
}  // namespace quibb
