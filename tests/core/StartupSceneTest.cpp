#include "core/StartupScene.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TweenManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/text/Localization.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

constexpr double Frame = HeadlessBackend::kStep;

// The boot scene against a main scene whose background load takes loadSeconds of game time, run frame by frame
// until the main scene is active.
struct BootRun {
    double logoStart = -1;      // game time the logo sequence began
    double loadReached90 = -1;  // first frame end at which the load reported 0.9
    double switched = -1;       // frame end at which the main scene became active
    double fadeStart = -1;      // last frame end with the logo fully transparent
    double fadeEnd = -1;        // first frame end with the logo fully opaque
    bool particlesPlayed = false;
    bool localised = false;
    bool logged = false;

    explicit BootRun(double loadSeconds) {
        test::QuietLog quiet;
        LogCapture log;
        Localization::Shared().Shutdown();
        {
            HeadlessBackend backend;
            Engine& engine = backend.GetEngine();
            engine.Scenes().Register(0, "Boot", [](Node& root) { StartupScene::Build(root); });
            engine.Scenes().Register(1, "Main", [](Node&) {});
            engine.Scenes().SetProgressModel(SceneManager::Linear(loadSeconds));
            engine.Scenes().LoadScene(0);
            StartupScene* scene = engine.SceneRoot().GetComponent<StartupScene>();
            EXPECT_NE(scene, nullptr);
            for (int i = 0; i < 600 && engine.Scenes().ActiveBuildIndex() != 1; ++i) {
                backend.Step();
                const double now = engine.GetTime().time;
                if (engine.Scenes().ActiveBuildIndex() == 1) {
                    switched = now;
                    break;
                }
                logoStart = scene->startTime;
                const float alpha = scene->canvasGroup->GetCanvasGroup()->Alpha();
                if (alpha == 0) fadeStart = now;
                if (alpha == 1 && fadeEnd < 0) fadeEnd = now;
                if (scene->ps->IsPlaying()) particlesPlayed = true;
                if (scene->Load() && scene->Load()->progress >= 0.9f && loadReached90 < 0) loadReached90 = now;
            }
            localised = Localization::Shared().IsInitialized();
        }
        logged = log.Contains("StartupScene(2): ");
        Localization::Shared().Shutdown();
    }
};

TEST(StartupScene, AFastLoadStillWaitsForTheLogoSecond) {
    BootRun run(0.3);
    ASSERT_GE(run.switched, 0) << "the main scene never came";
    ASSERT_GE(run.loadReached90, 0);
    EXPECT_LT(run.loadReached90 - run.logoStart, 0.6);
    // About one second after the logo sequence began: the wait ends there, the switch follows within two frames.
    EXPECT_GE(run.switched - run.logoStart, 1.0 - 1e-6);
    EXPECT_LE(run.switched - run.logoStart, 1.0 + 2 * Frame + 1e-6);
}

TEST(StartupScene, ASlowLoadSwitchesWithinAFrameOfReaching90Percent) {
    BootRun run(3.0);
    ASSERT_GE(run.switched, 0) << "the main scene never came";
    ASSERT_GE(run.loadReached90, 0);
    EXPECT_GT(run.loadReached90 - run.logoStart, 2.5);
    EXPECT_LE(run.switched - run.loadReached90, Frame + 1e-6);
}

TEST(StartupScene, TheFadeLastsAFifthOfASecondWhateverTheLoad) {
    for (double load : {0.0, 0.3, 3.0}) {
        BootRun run(load);
        ASSERT_GE(run.fadeStart, 0) << load;
        ASSERT_GE(run.fadeEnd, 0) << load;
        EXPECT_NEAR(run.fadeEnd - run.fadeStart, 0.2, Frame + 1e-6) << load;
        EXPECT_TRUE(run.particlesPlayed) << load;
    }
}

TEST(StartupScene, StartsLocalisationAndLogsTheWait) {
    BootRun run(0.3);
    EXPECT_TRUE(run.localised);
    EXPECT_TRUE(run.logged);
}

TEST(StartupScene, MakesRoomFor550TweensAnd50Sequences) {
    test::QuietLog quiet;  // the logo's tweens outgrow the empty pool before the start-up makes room
    Localization::Shared().Shutdown();
    {
        // An engine whose pool starts empty: whatever room there is afterwards, the start-up made.
        Engine engine(0, 0);
        engine.GetScreen().SetSize(1080, 1920);
        engine.Scenes().Register(0, "Boot", [](Node& root) { StartupScene::Build(root); });
        engine.Scenes().Register(1, "Main", [](Node&) {});
        engine.Scenes().LoadScene(0);
        for (int i = 0; i < 5; ++i) engine.Step(Frame);
        EXPECT_EQ(engine.Tweens().TweenCapacity(), 550);
        EXPECT_EQ(engine.Tweens().SequenceCapacity(), 50);
    }
    Localization::Shared().Shutdown();
}

}  // namespace
}  // namespace quibb
