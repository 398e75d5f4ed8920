/*
 * Checks how remote values and reminder times reach the game, and in what state start-up leaves
 * it. GlueTest runs the main scene on a headless backend until SDKPart::InitCompleted; Complete
 * then sends a JSON answer through a RemoteConfigManager into the objects of a separate SDKPart
 * and runs its completion. Results are read from static settings and the live GameController,
 * which keep their values between completions, so loops over several answers put a known value
 * back first. The last two tests run start-up themselves, one as a first run at several frame
 * rates, one with a configuration file and a scripted connectivity check.
 */
#include "game/SDKPart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/InputManager.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/DailyMissionsUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/base/Clock.h"
#include "platform/base/FakeClock.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "services/RemoteConfigManager.h"
#include "services/ZorvManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

// The main scene of a returning player past start-up; the glue's completion is then run again on an instance whose
// remote values the test gives.
struct GlueTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    // Borrowed from the running scene, so it must not be used once the backend is reset.
    GameController* game = nullptr;

    void SetUp() override {
        // Stored before the scene loads, because start-up depends on it; the first-run test
        // further down leaves it out.
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        game = GameController::game;
        ASSERT_TRUE(backend->AdvanceUntil([] { return static_cast<bool>(SDKPart::InitCompleted); }, 11.0));
        // Set only after start-up, whose own completion can write these same settings. The tests
        // compare against these numbers to tell whether a value was applied.
        FakeMessageGameplay::PROBABILITY = 0.1f;
        PiggyBankFloatButton::PIGGY_COINS_LIMIT = 1000;
        PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT = 50;
        PyramidController::LAST_CHANCE_PROBABILITY = 0.3f;
    }
    // Ends the engine and its scene while the data folder and the quiet log still exist.
    void TearDown() override { backend.reset(); }
    // A glue whose objects got this remote answer, completed.
    void Complete(const char* remoteJson) {
        // A second instance outside the scene, so completion can run as often as a test likes
        // without another start-up.
        SDKPart part;
        part.remoteConfigObjects = SDKPart::BuildRemoteConfigObjects();
        // With null the objects stay as they were built, as if no answer had come.
        if (remoteJson) {
            RemoteConfigManager m;
            // The manager writes into the part's own list through this pointer, so it has to be
            // bound before the answer is delivered.
            m.Bind(nullptr, &part.remoteConfigObjects);
            // The outer text must be valid JSON, since parse throws otherwise. Malformed values
            // are tested as strings inside a valid answer.
            m.OnRemoteConfigDownloaded(CloudServices::ConfigOrigin::Remote, nlohmann::json::parse(remoteJson));
        }
        part.I_InitializationCompleted();
    }
};

TEST_F(GlueTest, ValuesFromTheServerReachTheirSettingsAndNothingElseDoes) {
    Complete(nullptr);
    EXPECT_EQ(FakeMessageGameplay::PROBABILITY, 0.1f);
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_COINS_LIMIT, 1000u);
    // -1 stands for no override.
    EXPECT_EQ(game->totalCountOverride, -1);
    EXPECT_EQ(TicketsMenu::freeTicketsOrder, (std::vector<int32_t>{99, 103, 100}));

    // The last two values are strings that hold JSON themselves, hence the escaped quotes, and are
    // parsed a second time. The ten counts add up to 55, well within the pool of 1000.
    Complete(R"({"fakeMsgProbability":1.5,"lastChanceProbability":-0.5,"piggyCoinsTarget":250000,
                 "freeticketsUpdate":"{\"slot1\":101,\"slot2\":99,\"slot3\":100}",
                 "probabilityOverride":"{\"totalCount\":1000,\"values\":[1,2,3,4,5,6,7,8,9,10]}"})");
    EXPECT_EQ(FakeMessageGameplay::PROBABILITY, 0.1f) << "a chance above 1 is not one";
    EXPECT_EQ(PyramidController::LAST_CHANCE_PROBABILITY, 0.3f) << "nor one below 0";
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_COINS_LIMIT, 250000u);
    // This answer has no key for the diamond cap, so it keeps the value from SetUp.
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT, 50u);
    EXPECT_EQ(TicketsMenu::freeTicketsOrder, (std::vector<int32_t>{101, 99, 100}));
    EXPECT_EQ(game->totalCountOverride, 1000);
    EXPECT_EQ(game->winCountsOverride, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(SDKPart::InitCompleted);
}

// The fake-win and last-chance chances are read as parts of 100 draws: from 0 (never) to 1 (always); any other
// value is logged and the built-in chance stays.
TEST_F(GlueTest, OnlyChancesFromZeroToOneAreApplied) {
    struct Row {
        // Kept as text because it is pasted into the JSON as a bare number.
        const char* value;
        bool applied;
    };
    for (const Row& r : {Row{"0", true}, Row{"1", true}, Row{"0.25", true}, Row{"7.5", false}, Row{"1.001", false},
                         Row{"-0.01", false}, Row{"100", false}}) {
        // Both settings go through the same rows by pointer, so the two keys are held to the same
        // range.
        for (auto [key, setting] : {std::pair{"fakeMsgProbability", &FakeMessageGameplay::PROBABILITY},
                                    std::pair{"lastChanceProbability", &PyramidController::LAST_CHANCE_PROBABILITY}}) {
            SCOPED_TRACE(std::string(key) + " " + r.value);
            *setting = 0.5f;
            LogCapture log;
            Complete(("{\"" + std::string(key) + "\":" + r.value + "}").c_str());
            // No row uses 0.5, so any change from it proves that the remote value was applied.
            EXPECT_EQ(*setting != 0.5f, r.applied) << *setting;
            // The warning must name the key when the value is refused, and must be absent when it
            // is applied.
            EXPECT_EQ(log.Contains(std::string("remote ") + key), !r.applied);
        }
    }
}

TEST_F(GlueTest, OnlyAnOrderOfThreeDistinctFreeTicketsWithCardsIsApplied) {
    struct Row {
        const char* json;
        bool applied;
    };
    const Row rows[] = {
        {R"({"slot1":101,"slot2":103,"slot3":99})", true},
        {R"({"slot1":101,"slot2":0,"slot3":99})", false},      // ticket 0 is paid
        {R"({"slot1":101,"slot2":101,"slot3":99})", false},    // twice the same
        {R"({"slot1":101,"slot2":555,"slot3":99})", false},    // no card
        {R"({"slot1":101,"slot2":103})", false},               // a missing slot reads 0, a paid ticket
        {R"({"slot1":"101","slot2":103,"slot3":99})", false},  // not a number
        {R"(not json)", false},
        {R"([101,103,99])", false},
    };
    for (const Row& r : rows) {
        // An accepted order would otherwise last into the next row. The one valid row differs from
        // this order, so a change shows that it was applied.
        TicketsMenu::freeTicketsOrder = std::vector<int32_t>{99, 103, 100};
        // dump escapes the row's text into a string value, so even "not json" travels inside a
        // well-formed answer and fails only when the value itself is read.
        const std::string remote = nlohmann::json{{"freeticketsUpdate", r.json}}.dump();
        Complete(remote.c_str());
        EXPECT_EQ(TicketsMenu::freeTicketsOrder != (std::vector<int32_t>{99, 103, 100}), r.applied) << r.json;
    }
}

TEST_F(GlueTest, OnlyAWinTableOverrideTheDrawCanUseIsApplied) {
    struct Row {
        const char* json;
        bool applied;
    };
    // The counts 1 to 10 add up to 55, so a pool of 55 just fits and 54 does not. 4294967296 is 2
    // to the power of 32: cut to 32 bits it would become 0, the sum would be 45 and the row would
    // pass, so the range must be checked before narrowing.
    const Row rows[] = {
        {R"({"totalCount":55,"values":[1,2,3,4,5,6,7,8,9,10]})", true},   // pool equal to the sum
        {R"({"totalCount":54,"values":[1,2,3,4,5,6,7,8,9,10]})", false},  // pool below the sum
        {R"({"totalCount":0,"values":[0,0,0,0,0,0,0,0,0,0]})", false},    // empty pool
        {R"({"totalCount":100,"values":[1,2,3]})", false},                // too few counts
        {R"({"totalCount":100,"values":[1,2,3,4,5,6,7,8,9,10,11]})", false},
        {R"({"totalCount":100,"values":[1,2,3,4,5,6,7,8,9,-1]})", false},
        {R"({"totalCount":100})", false},
        {R"({"totalCount":-1,"values":[1,2,3,4,5,6,7,8,9,10]})", false},  // no override
        {R"({"totalCount":100,"values":[1,2,3,4,5,6,7,8,9,4294967296]})", false},
        {R"({"totalCount":"100","values":[1,2,3,4,5,6,7,8,9,10]})", false},
    };
    for (const Row& r : rows) {
        // Back to no override, since an accepted table would stay for the next row.
        game->totalCountOverride = -1;
        const std::string remote = nlohmann::json{{"probabilityOverride", r.json}}.dump();
        LogCapture log;
        Complete(remote.c_str());
        EXPECT_EQ(game->totalCountOverride != -1, r.applied) << r.json;
        // Only the row with a totalCount of -1 contains "-1," and is excused from the warning, as
        // it asks for no override. The row whose last count is -1 has a bracket after it, so its
        // warning is still required.
        if (!r.applied && std::string(r.json).find("-1,") == std::string::npos) {
            EXPECT_TRUE(log.Contains("probabilityOverride")) << "ignored with a warning: " << r.json;
        }
    }
}

TEST_F(GlueTest, PiggyCapsAreAppliedOnlyAboveZero) {
    // The expected caps are unsigned, and -1 converted to such a type would be a huge limit, so
    // the sign has to be tested before any conversion.
    Complete(R"({"piggyCoinsTarget":-1,"piggyGemsTarget":0})");
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_COINS_LIMIT, 1000u);
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT, 50u);
    Complete(R"({"piggyGemsTarget":75})");
    EXPECT_EQ(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT, 75u);
}

TEST_F(GlueTest, RemindersBeforeAPauseFollowTheSwitch) {
    SDKPart part;
    part.notifications.emplace_back(1, "a", "b", "c");
    part.notifications.emplace_back(2, "a", "b", "c");
    part.notifications.emplace_back(3, "a", "b", "c");
    // The fourth entry, index 3, is the mission reminder; the first three are due 48, 96 and 144
    // hours after the pause.
    part.notifications.emplace_back(5, "a", "b", "c");
    PlayerManager::Data().notifications = 1;
    // Local time two hours ahead of UTC: the fire times are UTC all the same.
    const int64_t hour = 3600 * Clock::TicksPerSecond;
    FakeClock clock(Clock::TicksFromDate(2026, 3, 28, 12, 0, 0), 2 * hour);
    // The mission reminder: not with 5 minutes of the window left, at its end with 2 h 30 min 59 s left.
    const int64_t window = game->dailyMissionsUI->dailyMissionsDuration;
    // Moves the start of the window back so that the given time remains: start is now - (window -
    // left), so start + window is now + left. It is stored as decimal text in local milliseconds.
    auto left = [&](int64_t millis) {
        PlayerManager::Data().dailyMissionsStart = std::to_string(Clock::LocalNowMillis() - (window - millis));
    };
    left(5 * 60000);
    part.I_OnBeforeScheduleNotifications();
    EXPECT_EQ(part.notifications[0].fireTime, Clock::UtcNowTicks() + 48 * hour);
    EXPECT_EQ(part.notifications[1].fireTime, Clock::UtcNowTicks() + 96 * hour);
    EXPECT_EQ(part.notifications[2].fireTime, Clock::UtcNowTicks() + 144 * hour);
    EXPECT_TRUE(part.notifications[0].shouldSchedule);
    EXPECT_FALSE(part.notifications[3].shouldSchedule) << "5 minutes left";
    // 2 h 30 min 59 s is 9059 seconds. The same part is used again, so the flag that was false
    // above must be worked out anew on each call.
    left((2 * 3600 + 30 * 60 + 59) * 1000);
    part.I_OnBeforeScheduleNotifications();
    EXPECT_TRUE(part.notifications[3].shouldSchedule);
    // 150 minutes, not 9059 seconds: the odd 59 seconds are dropped, so the reminder comes at a
    // whole minute from now.
    EXPECT_EQ(part.notifications[3].fireTime, Clock::UtcNowTicks() + 150 * 60 * Clock::TicksPerSecond);
    PlayerManager::Data().notifications = 0;
    // Turning the switch off must also clear flags that the call before had set.
    part.I_OnBeforeScheduleNotifications();
    for (const GameNotification& n : part.notifications) EXPECT_FALSE(n.shouldSchedule);
}

// A first run at 30, 60 and 240 frames a second: the start-up completes, the tutorial takes the locks and no
// delayed unlock of the start-up releases them.
TEST(StartupFrameRate, TheFirstRunLockHoldsAtEveryFrameRate) {
    for (int fps : {30, 60, 240}) {
        test::QuietLog quiet;
        // No consent answer is stored in this folder, unlike in the fixture above, so start-up
        // takes the first-run path into the tutorial.
        test::GameDataFolder data;
        auto backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        GameController& game = *GameController::game;
        const float dt = 1.0f / static_cast<float>(fps);
        int frames = 0;
        // The bound is 11 seconds of game time at every rate: 330 frames at 30 a second, 2640 at
        // 240.
        while (!SDKPart::InitCompleted && frames < fps * 11) {
            backend->GetEngine().Step(dt);
            ++frames;
        }
        ASSERT_TRUE(SDKPart::InitCompleted) << fps;
        EXPECT_TRUE(ZorvManager::I()->IsInitialized()) << fps;
        // One more second of game time, so that an unlock still pending after completion would
        // have run before the locks are checked.
        for (int i = 0; i < fps; ++i) backend->GetEngine().Step(dt);
        EXPECT_TRUE(Tutorial::TUTORIAL_IN_PROGRESS) << fps;
        EXPECT_TRUE(InputManager::BLOCK_INPUT) << fps << " fps: the first-run lock was released";
        EXPECT_TRUE(GameController::BlockUI()) << fps;
        EXPECT_EQ(game.gameState, GameState::MENU_MAIN) << fps;
        backend.reset();
    }
}

}  // namespace
}  // namespace quibb

namespace quibb {
namespace {

// The connectivity check answers in the frame after it is asked, with a fixed result.
struct FixedChecker : InternetChecker {
    bool online = true;
    void Refresh() override {
        // The answer comes from the scheduler and not from inside Refresh, so the caller has
        // returned before Report runs. The value of online is read at that later moment.
        Engine::Get().GetScheduler().AfterFrames(*this, 1, [this] {
            Report(online,
                   online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
        });
    }
};

// A returning player's start-up with a local remote-configuration file, online and offline.
TEST(StartupRemoteValues, ARemoteFileReachesTheGameOnlyWhenOnlineAndOnlyOnce) {
    for (bool online : {true, false}) {
        test::QuietLog quiet;
        test::GameDataFolder data;
        const auto file = data.Path() / "rc.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before start-up reads it. The unknown key must not keep the other two from being
        // applied.
        std::ofstream(file) << R"({"fakeMsgProbability":0.75,"piggyGemsTarget":40,"unknownKey":1})";
        Settings::Shared().Set("services.remoteConfigFile", file.string());
        // Set before the scene is loaded, as the hub takes its parts from here when it is built.
        // The flag is captured by value.
        ZorvManager::kitSetup = [online](ZorvManager::Kit& k) {
            auto c = std::make_unique<FixedChecker>();
            c->online = online;
            k.checker = std::move(c);
        };
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        auto backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        ASSERT_TRUE(backend->AdvanceUntil([] { return static_cast<bool>(SDKPart::InitCompleted); }, 11.0));
        EXPECT_LT(backend->GetEngine().GetTime().time, 1.0) << "every service answered; no wait for the bound";
        // Offline the file is present but must have no effect, so both settings show their
        // built-in values.
        EXPECT_EQ(FakeMessageGameplay::PROBABILITY, online ? 0.75f : FakeMessageGameplay::DefaultProbability) << online;
        EXPECT_EQ(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT, online ? 40u : 50u) << online;
        if (online) {
            // A later change of the configuration is not fetched or applied in this run.
            std::ofstream(file, std::ios::trunc) << R"({"fakeMsgProbability":0.25})";
            ZorvManager::I()->RemoteConfig().LoadRemoteConfig();
            // Gives a late answer time to arrive; had it been applied, the chance would now be
            // 0.25.
            backend->StepFrames(5);
            EXPECT_EQ(FakeMessageGameplay::PROBABILITY, 0.75f);
        }
        // The setting outlives this round, while the file it names belongs to the round's data
        // folder.
        Settings::Shared().Set("services.remoteConfigFile", "");
        backend.reset();
    }
}

}  // namespace
}  // namespace quibb
