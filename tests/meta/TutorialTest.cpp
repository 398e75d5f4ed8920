// The guided first run's rules: which stage follows which, what a stage call runs and stores, when the VIP cards may
// open and cost nothing, where the arrow stands, and saving held back until the last stage's button.
#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "meta/Tutorial.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

using Pos = Tutorial::ArrowPos;

TEST(TutorialRules, EachStageIsFollowedByTheNextAndStageSevenAlsoByNine) {
    struct Case {
        int32_t from, to;
        bool follows;
    };
    for (const Case& c :
         {Case{1, 2, true}, Case{2, 3, true}, Case{6, 7, true}, Case{7, 8, true}, Case{7, 9, true}, Case{8, 9, true},
          Case{12, 13, true}, Case{13, 14, true}, Case{1, 3, false}, Case{8, 10, false}, Case{9, 8, false},
          Case{14, 15, false}, Case{-1, 0, false}, Case{-1, 2, false}, Case{0, 1, false}, Case{2, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(Tutorial::IsSuccessor(c.from, c.to), c.follows);
    }
}

TEST(TutorialRules, TheArrowStandsBesideItsTargetTurnedTowardsIt) {
    struct Case {
        Pos pos;
        Vec2 at;
        float turn;
        Vec2 bob;
    };
    // A target at (100, 200) of half size (50, 30), moved by (10, -20): its margins are 90 wide and 70 high.
    for (const Case& c : {Case{Pos::TOP, {110, 250}, 0, {0, 35}}, Case{Pos::BOTTOM, {110, 110}, 180, {0, -35}},
                          Case{Pos::LEFT, {20, 180}, 90, {-35, 0}}, Case{Pos::RIGHT, {200, 180}, 270, {35, 0}},
                          Case{Pos::BOTTOM_LEFT, {200, 180}, 135, {-35, -35}}}) {
        SCOPED_TRACE(static_cast<int>(c.pos));
        const Tutorial::ArrowPose p = Tutorial::ArrowPlacement({100, 200}, {50, 30}, c.pos, {10, -20});
        EXPECT_TRUE(p.placed);
        EXPECT_EQ(p.anchored, c.at);
        EXPECT_EQ(p.rotationZ, c.turn);
        EXPECT_EQ(p.bob, c.bob);
    }
    EXPECT_FALSE(Tutorial::ArrowPlacement({}, {}, static_cast<Pos>(7), {}).placed) << "an unknown place only scales";
}

struct TutorialTest : ::testing::Test, test::RoundRig {
    Tutorial* tutorial = nullptr;
    void SetUp() override {
        Start(100'000);
        tutorial = game->tutorial;
    }
    void TearDown() override { Tutorial::TUTORIAL_IN_PROGRESS = false; }
};

// A stage call: while the tutorial runs every stage is stored, and the stage's entry runs only when it follows the
// current one (an entry that runs puts the overlay on); stage 1 runs from anywhere; -1 hides and stores nothing;
// with the tutorial not running nothing happens at all.
TEST_F(TutorialTest, AStageCallRunsTheEntryOfASuccessorAndStoresEveryStageWhileTheTutorialRuns) {
    struct Case {
        bool running;
        int32_t from, n;
        bool entryRuns;
        int32_t stored;
    };
    for (const Case& c :
         {Case{false, 1, 2, false, 1}, Case{true, 1, 2, true, 2}, Case{true, 1, 3, false, 3}, Case{true, 2, 3, true, 3},
          Case{true, 3, 5, false, 5}, Case{true, 4, 5, true, 5}, Case{true, 5, 6, true, 6}, Case{true, 6, 7, true, 7},
          Case{true, 9, 10, true, 10}, Case{true, 10, 11, true, 11}, Case{true, -1, 2, false, 2},
          Case{true, 14, 2, false, 2}, Case{true, 42, 6, false, 6}, Case{true, 9, 1, true, 1},
          Case{false, 9, 1, false, 9}, Case{true, 5, -1, false, 5}}) {
        SCOPED_TRACE(std::to_string(c.running) + " " + std::to_string(c.from) + " -> " + std::to_string(c.n));
        tutorial->canvas->AddCanvas().SetEnabled(false);
        Tutorial::TUTORIAL_IN_PROGRESS = c.running;
        tutorial->stageID = c.from;
        tutorial->SetStage(static_cast<TutorialStage>(c.n));
        EXPECT_EQ(Tutorial::TutorialCanvasEnabled(), c.entryRuns);
        EXPECT_EQ(tutorial->stageID, c.stored);
        backend->Advance(0.5);
    }
}

TEST_F(TutorialTest, TheVipCardsOpenFromStageTenAndCostNothingBeforeStageThirteen) {
    struct Case {
        bool running;
        int32_t stage;
        bool canShow, free;
    };
    for (const Case& c : {Case{false, -1, true, false}, Case{false, 9, true, false}, Case{true, -1, false, true},
                          Case{true, 9, false, true}, Case{true, 10, true, true}, Case{true, 12, true, true},
                          Case{true, 13, true, false}, Case{true, 14, true, false}}) {
        SCOPED_TRACE(std::to_string(c.running) + " " + std::to_string(c.stage));
        Tutorial::TUTORIAL_IN_PROGRESS = c.running;
        tutorial->stageID = c.stage;
        EXPECT_EQ(tutorial->CanShowVip(), c.canShow);
        EXPECT_EQ(Tutorial::VipFree(), c.free);
    }
}

// Saving holds while the tutorial runs; the last stage's button ends it, gives the locks back, puts the bottom panel
// back on its own layer, and the next save writes what was held.
TEST_F(TutorialTest, NothingIsSavedUntilTheLastStageEndsTheTutorialAndThenEverythingIs) {
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    PlayerManager::Data().selectedAssistant = 1;
    PlayerManager::Data().gdprConsentAnswered = 1;
    PlayerManager::Save();
    EXPECT_EQ(Prefs::Plain().GetInt("selectedAssistant", -1), 0) << "held while the tutorial runs";

    // Stage 13 lifted the bottom panel above the dim.
    tutorial->stageID = 12;
    tutorial->SetStage(TutorialStage::VipPieceBought);
    backend->Advance(1.5);
    Canvas& panel = game->ui.bottomBtnPanelCanvas->AddCanvas();
    EXPECT_EQ(panel.SortingLayer(), "AdLoader");
    tutorial->SetStage(TutorialStage::BackOnTheMainMenu);
    backend->Advance(1.0);
    EXPECT_EQ(panel.SortingLayer(), tutorial->bottomPanelLayer) << "the panel would draw above every later dim";
    EXPECT_EQ(panel.SortingOrder(), tutorial->bottomPanelOrder);
    ASSERT_TRUE(tutorial->dialog->btn->ActiveSelf());
    EXPECT_TRUE(Tutorial::TUTORIAL_IN_PROGRESS);
    tutorial->dialog->btn->Click();
    backend->Advance(1.0);
    EXPECT_FALSE(Tutorial::TUTORIAL_IN_PROGRESS);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_FALSE(InputManager::BLOCK_INPUT);
    EXPECT_FALSE(Tutorial::TutorialCanvasEnabled());
    EXPECT_EQ(Prefs::Plain().GetInt("selectedAssistant", -1), 0) << "the end itself saves nothing";
    PlayerManager::Save();
    EXPECT_EQ(Prefs::Plain().GetInt("selectedAssistant", -1), 1);
    EXPECT_EQ(Prefs::Plain().GetInt("gdpr_consent_answered", -1), 1);
}

// Stage 3's arrow at the check-win button shows only after 10 s; collecting before that cancels it.
TEST_F(TutorialTest, TheCheckWinArrowWaitsTenSecondsAndCollectingCancelsIt) {
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    tutorial->stageID = 2;
    tutorial->SetStage(TutorialStage::ScratchFirstTicket);
    backend->Advance(9.5);
    EXPECT_FALSE(tutorial->arrow->ActiveSelf());
    backend->Advance(1.0);
    EXPECT_TRUE(tutorial->arrow->ActiveSelf());

    tutorial->stageID = 2;
    tutorial->SetStage(TutorialStage::ScratchFirstTicket);
    backend->Advance(1.0);
    tutorial->SetStage(TutorialStage::FirstWinCollected);
    backend->Advance(12.0);
    EXPECT_FALSE(tutorial->arrow->ActiveSelf());
}

}  // namespace
}  // namespace quibb
