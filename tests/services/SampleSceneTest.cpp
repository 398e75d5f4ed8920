/*
 * Builds the demo scene on a real engine under a clock started at a chosen date, then checks what
 * it shows while the kit starts, what it shows once loaded, and which hub subscriptions it leaves
 * when destroyed. The fixture clears the statics, builds the scene and only then asks for the hub
 * instance. Tests step frames by hand, since one frame leaves start-up unfinished and ten more
 * must complete it. The last test needs neither scene nor hub and covers Format on malformed
 * patterns.
 */
#include "services/SampleScene.h"

#include <gtest/gtest.h>

#include <string>

#include "core/AntiCheatUtils.h"
#include "core/GameStatic.h"
#include "platform/base/Clock.h"
#include "platform/base/FakeClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/text/TextFormat.h"
#include "services/ZorvManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

constexpr int64_t kHour = 3600 * Clock::TicksPerSecond;

struct SampleSceneTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    FakeClock clock{Clock::TicksFromDate(2026, 10, 24, 12, 0, 0)};
    Engine engine;
    SampleScene* scene = nullptr;
    ZorvManager* hub = nullptr;

    void SetUp() override {
        // Statics outlive a single test, so they are reset before the build as well as in
        // TearDown; a hub or setting from an earlier test would otherwise leak in.
        GameStatics::ResetAll();
        engine.BeginSceneBuild();
        scene = &SampleScene::Build(engine.SceneRoot());
        engine.EndSceneBuild();
        hub = ZorvManager::Instance();
    }
    void TearDown() override { GameStatics::ResetAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
};

TEST_F(SampleSceneTest, ShowsTheKitStartingThenLoadedWithItsReminders) {
    Frames(1);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(scene->textInfo->Text(), "Initing SDK...");
    EXPECT_EQ(scene->textConnection->Text(), "Internet state: unknown");
    EXPECT_FALSE(scene->goContent->ActiveSelf());
    ASSERT_EQ(scene->notifications.size(), 4u);
    EXPECT_EQ(scene->notifications[0].keyTitle, "key.title");
    EXPECT_TRUE(scene->notifications[3].isTextsNotification);

    Frames(10);
    ASSERT_TRUE(hub->IsInitialized());
    EXPECT_EQ(scene->textInfo->Text(), "ZORVIK SDK Loaded");
    EXPECT_EQ(scene->textConnection->Text(),
              std::string("Internet state: ") + (hub->InternetInfo().IsConneceted ? "True" : "False"));
    EXPECT_TRUE(scene->goContent->ActiveSelf());
    EXPECT_EQ(hub->adExtension, &scene->adsExtension) << "the demo's own ad policy";
    EXPECT_EQ(scene->testValue, 100) << "the lookup finds the first \"test\" object, the integer";
    // Equality holds only if the clock reads the same here as when the reminder was computed. For
    // a clock at 12:00 on 24 October, 8 hours gives 20:00 that evening.
    EXPECT_EQ(scene->notifications[0].fireTime, Clock::UtcNowTicks() + 8 * kHour);
    EXPECT_EQ(scene->notifications[1].fireTime, Clock::UtcNowTicks() + 5 * 24 * kHour);
    EXPECT_FALSE(scene->notifications[2].shouldSchedule);
    // Calls the handler directly, so the label must follow the argument and not the hub's own
    // state.
    scene->OnInternetStatusChanged(true);
    EXPECT_EQ(scene->textConnection->Text(), "Internet state: True");
}

TEST_F(SampleSceneTest, DestroyingTheDemoRemovesAllThreeSubscriptions) {
    Frames(1);
    ASSERT_EQ(hub->InitializationCompleted.Count(), 1u);
    ASSERT_EQ(hub->InternetStatusChanged.Count(), 1u);
    ASSERT_EQ(hub->OnBeforeScheduleNotifications.Count(), 1u);
    // No frame is stepped before the counts are read, so the unsubscribing has to happen inside
    // Destroy itself. The scene pointer must not be used after this.
    scene->GetNode().Destroy();
    EXPECT_EQ(hub->InitializationCompleted.Count(), 0u);
    EXPECT_EQ(hub->InternetStatusChanged.Count(), 0u);
    EXPECT_EQ(hub->OnBeforeScheduleNotifications.Count(), 0u);
    Frames(10);  // start-up finishing calls nothing of the demo
    EXPECT_TRUE(hub->IsInitialized());
}

TEST(TranslatedFormats, ABrokenTranslationUsedAsAFormatShowsAsWrittenAndNeverThrows) {
    test::QuietLog quiet;
    // The patterns cover lone braces, an index past the arguments, an unknown format suffix, a
    // negative index, an index too large for 64 bits and a missing closing brace.
    for (const char* pattern : {"{0} and {1}", "{", "}", "{2}", "{0:Q9}", "{-1}", "{99999999999999999999}", "{0"}) {
        SCOPED_TRACE(pattern);
        EXPECT_NO_THROW((void)Format(pattern, 1, 2));
    }
    EXPECT_EQ(Format("{0} and {1}", 1, 2), "1 and 2");
    // With two arguments, index 2 does not exist and stays as text, while {0} in the same pattern
    // is still replaced.
    EXPECT_EQ(Format("{2} of {0}", 1, 2), "{2} of 1");
}

}  // namespace
}  // namespace quibb
