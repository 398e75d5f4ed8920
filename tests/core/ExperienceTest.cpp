// Experience in the whole main scene: AddXPNew and the level-up animation that catches the bar up, frame by frame
// on the engine's clock, with fine and coarse frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/RateDialog.h"
#include "game/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/DailyMission.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

// What one run of the animation showed, frame by frame.
struct Trace {
    std::vector<std::string> levelTexts;  // each new text of the level label, in order
    std::vector<int> missionAtLevelText;  // the level mission's count when each text appeared
    int frames = 0;
    double firstLevelUpAt = -1;  // seconds after AddXPNew
    bool levelUpSeen = false;
    bool levelUpDroppedEarly = false;  // LEVEL_UP cleared while the animation still ran
    bool barStayedInside = true;
    bool particlesPlayed = false;
};

struct ExperienceTest : ::testing::Test, test::RoundRig {
    void SetUp() override {
        Start(100000);
        // A level mission in slot 2 counts every REACH_NEXT_LEVEL report.
        DailyMission m;
        m.missionType = DailyMissionType::REACH_NEXT_LEVEL;
        m.missionGetValue = 100;
        m.missionGetValueSecondary = -1;
        PlayerManager::Data().dailyMission2 = m.Export();
    }
    int MissionCount() { return DailyMission().Import(PlayerManager::Data().dailyMission2).currentValue; }
    float BarWidth() { return game->ui.xpProgressBar_Mask->Rect().sizeDelta.x; }
    std::string LevelText() { return game->ui.currentLevel->Text(); }

    // Steps frames of dt seconds (the engine cuts them to a third of a second) until the animation has ended.
    Trace Run(float dt, int maxFrames = 2000) {
        Trace t;
        std::string last = LevelText();
        double clock = 0;
        while (game->XpAnimationRunning() && t.frames < maxFrames) {
            backend->GetEngine().Step(dt);
            clock += backend->GetEngine().GetTime().deltaTime;
            ++t.frames;
            if (LevelText() != last) {
                last = LevelText();
                t.levelTexts.push_back(last);
                t.missionAtLevelText.push_back(MissionCount());
                if (t.firstLevelUpAt < 0) t.firstLevelUpAt = clock;
            }
            if (GameController::LEVEL_UP) t.levelUpSeen = true;
            if (t.levelUpSeen && !GameController::LEVEL_UP && game->XpAnimationRunning()) t.levelUpDroppedEarly = true;
            const float w = BarWidth();
            if (!(w >= 0 && w <= kXpBarWidth)) t.barStayedInside = false;
            if (game->ui.levelUpParticles->IsPlaying()) t.particlesPlayed = true;
        }
        EXPECT_FALSE(game->XpAnimationRunning()) << "the animation ends";
        return t;
    }
};

// Three levels at once: one step per level, each with its level text (the moment the level-up is reported) and one
// level-mission count, then the final fill; the record holds the final values from the start. With coarse frames,
// longer than the 0.4 s of a drain, every step still runs.
TEST_F(ExperienceTest, EveryLevelGainedGetsItsStepItsReportAndItsMissionCountAtAnyFrameTime) {
    for (float dt : {1.0f / 60, 0.25f, 0.5f}) {
        SCOPED_TRACE(dt);
        PlayerData& p = PlayerManager::Data();
        p.currentXp = 0;
        p.currentLevel = 1;
        game->RefreshXpValueUI();
        const int missions = MissionCount();
        ASSERT_EQ(LevelText(), "LEVEL 1");

        game->AddXPNew(3980);  // just past the start of level 4 (3,979)
        EXPECT_EQ(p.currentLevel.Get(), 4) << "the record is final at once";
        EXPECT_EQ(Prefs::Obscured().GetInt("current_level"), 4) << "and saved";
        EXPECT_EQ(LevelText(), "LEVEL 1") << "the bar catches up later";
        EXPECT_TRUE(InputManager::BLOCK_INPUT || !GameController::LEVEL_UP);

        const Trace t = Run(dt);
        EXPECT_EQ(t.levelTexts, (std::vector<std::string>{"LEVEL 2", "LEVEL 3", "LEVEL 4"}));
        // The mission of a level counts after its report and before the next one.
        EXPECT_EQ(t.missionAtLevelText, (std::vector<int>{missions, missions + 1, missions + 2}));
        EXPECT_EQ(MissionCount(), missions + 3);
        EXPECT_TRUE(t.levelUpSeen);
        EXPECT_FALSE(t.levelUpDroppedEarly) << "LEVEL_UP holds until the end";
        EXPECT_TRUE(t.barStayedInside);
        EXPECT_TRUE(t.particlesPlayed);
        EXPECT_FALSE(GameController::LEVEL_UP);
        EXPECT_FALSE(InputManager::BLOCK_INPUT);
        EXPECT_FALSE(game->ui.levelUpParticles->IsPlaying());
        EXPECT_NEAR(BarWidth(), kXpBarWidth * 1.0f / 4998, 0.01f) << "1 XP into level 4";
        if (dt < 0.02f) {
            // The first fill takes 0.8 s worth of frames after the frame that measures them.
            EXPECT_NEAR(t.firstLevelUpAt, 0.8 + 2.0 / 60, 1.5 / 60);
            // 0.8 + (0.2 + 0.4 + 0.2 + 0.4) x 3 + 0.2, a frame or so per phase beside.
            EXPECT_NEAR(t.frames / 60.0, 4.6, 0.35);
        }
    }
}

// A threshold reached exactly is not a level-up: the bar is full and nothing is reported; one XP more is.
TEST_F(ExperienceTest, AThresholdReachedExactlyFillsTheBarAndTheNextPointLevelsUp) {
    PlayerData& p = PlayerManager::Data();
    p.currentXp = 0;
    p.currentLevel = 1;
    game->RefreshXpValueUI();
    const int missions = MissionCount();

    game->AddXPNew(237);
    EXPECT_EQ(p.currentLevel.Get(), 1);
    Trace t = Run(0.25f);
    EXPECT_TRUE(t.levelTexts.empty());
    EXPECT_FALSE(t.levelUpSeen) << "no level step, no LEVEL_UP";
    EXPECT_FLOAT_EQ(BarWidth(), kXpBarWidth);
    EXPECT_EQ(MissionCount(), missions);
    EXPECT_FALSE(InputManager::BLOCK_INPUT) << "the end clears the input lock all the same";

    game->AddXPNew(1);
    EXPECT_EQ(p.currentLevel.Get(), 2);
    t = Run(0.25f);
    EXPECT_EQ(t.levelTexts, std::vector<std::string>{"LEVEL 2"});
    EXPECT_EQ(MissionCount(), missions + 1);
    EXPECT_NEAR(BarWidth(), kXpBarWidth * 1.0f / 1088, 0.01f);
}

// Additions while the bar still catches up, in the same frame or later in any phase, lose no level: each level
// since the one last shown gets its step, its report and its mission count, and the bar ends on the record.
TEST_F(ExperienceTest, AdditionsDuringTheAnimationLoseNoLevel) {
    struct Case {
        const char* name;
        int framesBetween;  // 0: both in one frame
    };
    for (const Case& c : {Case{"same frame", 0}, Case{"during the first fill", 10}, Case{"during a drain", 60},
                          Case{"during the final fill", 110}, Case{"in the last wait", 130}}) {
        SCOPED_TRACE(c.name);
        PlayerData& p = PlayerManager::Data();
        p.currentXp = 0;
        p.currentLevel = 1;
        game->RefreshXpValueUI();
        const int missions = MissionCount();

        game->AddXPNew(300);  // level 2
        std::vector<std::string> texts;
        std::string last = LevelText();
        for (int f = 0; f < c.framesBetween; ++f) {
            backend->Step();
            if (LevelText() != last) texts.push_back(last = LevelText());
        }
        ASSERT_TRUE(game->XpAnimationRunning());
        game->AddXPNew(1100);  // 1,400 in all: level 3
        EXPECT_EQ(p.currentLevel.Get(), 3);
        const Trace t = Run(1.0f / 60);
        texts.insert(texts.end(), t.levelTexts.begin(), t.levelTexts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{"LEVEL 2", "LEVEL 3"}));
        EXPECT_EQ(MissionCount(), missions + 2);
        EXPECT_NEAR(BarWidth(), kXpBarWidth * 75.0f / 2654, 0.01f) << "75 XP into level 3";
        EXPECT_FALSE(GameController::LEVEL_UP);
    }
}

// Nothing to add at 0 XP: the level stays 1 and the bar empty, never a division by zero. A record saved at level
// 0 shows an empty bar and the next addition brings it to level 1, animating from level 1.
TEST_F(ExperienceTest, NoExperienceAtAllKeepsLevelOneAndAnEmptyBar) {
    PlayerData& p = PlayerManager::Data();
    p.currentXp = 0;
    p.currentLevel = 1;
    game->RefreshXpValueUI();
    game->AddXPNew(0);
    EXPECT_EQ(p.currentLevel.Get(), 1);
    const Trace t = Run(0.5f);
    EXPECT_TRUE(t.barStayedInside);
    EXPECT_EQ(BarWidth(), 0.0f);
    EXPECT_EQ(LevelText(), "LEVEL 1");

    p.currentLevel = 0;
    game->RefreshXpValueUI();
    EXPECT_EQ(BarWidth(), 0.0f) << "a level without a span shows an empty bar";
    game->AddXPNew(100);
    EXPECT_EQ(p.currentLevel.Get(), 1);
    const Trace after = Run(0.5f);
    EXPECT_TRUE(after.barStayedInside);
    EXPECT_EQ(after.levelTexts, std::vector<std::string>{"LEVEL 1"}) << "no level step from level 0";
    EXPECT_NEAR(BarWidth(), kXpBarWidth * 100.0f / 237, 0.01f);
}

// The settings' language switch goes through the record, which tells the game: the level text and the bar are
// written anew from the record.
TEST_F(ExperienceTest, ALanguageSwitchRewritesTheLevelTextAndTheBarFromTheRecord) {
    PlayerData& p = PlayerManager::Data();
    p.currentLevel = 3;
    p.currentXp = 1325 + 100;
    ASSERT_EQ(LevelText(), "LEVEL 1");
    PlayerManager::SwitchLanguage();
    EXPECT_NE(LevelText().find('3'), std::string::npos) << LevelText();
    EXPECT_NEAR(BarWidth(), kXpBarWidth * 100.0f / 2654, 0.01f);
}

// The shimmer moves the bar's stripes by 0.001 a frame and wraps at 1, so it never loses precision.
// A rating dialog up at the end of a level-up holds the lock: LEVEL_UP stays on until the dialog has closed.
TEST_F(ExperienceTest, TheLevelUpEndsOnlyOnceTheRatingDialogIsClosed) {
    PlayerData& p = PlayerManager::Data();
    p.currentXp = 0;
    p.currentLevel = 1;
    game->RefreshXpValueUI();
    game->rateDialog->Show();
    game->AddXPNew(300);
    for (int i = 0; i < 40; ++i) backend->GetEngine().Step(0.25f);
    EXPECT_TRUE(game->XpAnimationRunning());
    EXPECT_TRUE(GameController::LEVEL_UP) << "the level-up waits while the rating dialog is up";
    game->rateDialog->Hide(0.31f);
    Run(0.25f);
    EXPECT_FALSE(GameController::LEVEL_UP);
    EXPECT_FALSE(InputManager::BLOCK_INPUT);
}

TEST_F(ExperienceTest, TheShimmerWrapsModuloOne) {
    Material& m = game->ui.xpProgressLoadingBars->GetMaterial();
    game->uvOffset = -0.9995f;
    backend->Step();
    EXPECT_NEAR(m.GetFloat("_UvOffsetX"), -0.0005f, 1e-5f);
    backend->StepFrames(3000);
    EXPECT_GT(m.GetFloat("_UvOffsetX"), -1.0f);
    EXPECT_LE(m.GetFloat("_UvOffsetX"), 0.0f);
}

}  // namespace
}  // namespace quibb
