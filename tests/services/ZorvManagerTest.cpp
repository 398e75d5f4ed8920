/*
 * Steps the service hub through start-up against fakes for connectivity, ads, cloud, analytics and
 * the time check, and checks what it waits for and what it reports. A test calls Make to create
 * the hub, Init to start the walk and Step to run frames, and places the fakes' answers in
 * between. The walk waits for a connectivity result, loads services in two groups and finishes
 * once the awaited answers are in or a bound of real time has passed. At that end it raises the
 * connectivity status and then completion; later connectivity changes raise further status events.
 */
#include "services/ZorvManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "services/ServiceFakes.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

using State = ZorvManager::InitState;

struct ZorvManagerTest : ::testing::Test, test::HubFixture {
    std::vector<std::string> events;
    // Records each event as text, with :init added when the hub already counted as initialized at
    // that moment, as in status:on:init. Call it after Make, which creates the hub, and before
    // Init, so that no event is missed.
    void Subscribe() {
        hub->InternetStatusChanged.Subscribe([this](bool c) {
            events.push_back(std::string("status:") + (c ? "on" : "off") + (hub->IsInitialized() ? ":init" : ""));
        });
        hub->InitializationCompleted.Subscribe(
            [this] { events.push_back(std::string("completed") + (hub->IsInitialized() ? ":init" : "")); });
    }
};

TEST_F(ZorvManagerTest, TheWalkRunsItsStatesInOrderAndReportsTheStatusThenCompletionOnce) {
    Make();
    Subscribe();
    EXPECT_EQ(hub->currentInitState, State::None);
    Init();
    EXPECT_EQ(hub->currentInitState, State::InternetCheck);
    EXPECT_EQ(checker->refreshes, 1);
    Step(3);
    EXPECT_EQ(hub->currentInitState, State::InternetCheck) << "nothing moves before the first connectivity result";
    // The state moves inside the answer itself, without a frame; loading the services then takes
    // the next Step.
    checker->Answer(true);
    EXPECT_EQ(hub->currentInitState, State::InternetCheckDone);
    EXPECT_TRUE(checker->Repeating());
    Step();
    // A synchronous ads start-up moves the walk to the second group inside the first one, and the same step
    // finds every service answered.
    EXPECT_EQ(ads->statesSeen, (std::vector<State>{State::SDKLoad1, State::SDKLoad2}));
    EXPECT_EQ(hub->currentInitState, State::Finished);
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"status:on:init", "completed:init"}));
    EXPECT_EQ(cloud->fetches, 1);
    EXPECT_TRUE(hub->RemoteConfig().HasInitCallback());
    Step(30);
    EXPECT_EQ(events.size(), 2u) << "each event comes once";
    // Four frames ran before this, three of them waiting for connectivity, and 30 after
    // completion, which makes 34 updates at one a frame.
    EXPECT_EQ(ads->updates, 4 + 30) << "ad events are dispatched every frame, during and after start-up";
}

TEST_F(ZorvManagerTest, ConnectivityChangesDuringStartUpAreReportedOnceAtTheEndWithTheFlagThen) {
    Make();
    Subscribe();
    // The ads no longer answer inside their start call, which holds the walk in the first group
    // until Report is called.
    ads->sync = false;
    Init();
    checker->Answer(true);
    Step();
    EXPECT_EQ(hub->currentInitState, State::SDKLoad1);
    // A change during loading raises nothing by itself; the flag as it stands at the end, here
    // off, is the one reported.
    checker->Answer(false);
    EXPECT_TRUE(events.empty());
    ads->Report();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"status:off:init", "completed:init"}));
    // After start-up: the same flag twice raises nothing, a change raises the new flag.
    checker->Answer(false);
    checker->Answer(false);
    checker->Answer(true);
    EXPECT_EQ(events.back(), "status:on:init");
    // The two earlier events plus one: the repeated off matches the flag already reported, and
    // only the change to on adds a line.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ZorvManagerTest, AResultBeforeInitIsKeptAndInitAsksAgain) {
    Make();
    checker->Answer(true);
    EXPECT_TRUE(hub->InternetInfo().IsConneceted) << "subscribed when the hub was created";
    EXPECT_EQ(hub->currentInitState, State::None);
    Init();
    // The early result does not replace the check: Init still asks once, and the walk moves on
    // with the new answer.
    EXPECT_EQ(checker->refreshes, 1);
    checker->Answer(true);
    EXPECT_EQ(hub->currentInitState, State::InternetCheckDone);
}

// Which awaited answers are missing, and whether start-up completes without them.
struct CompletionCase {
    const char* name;
    bool online;
    // Runs after Make and before Init, so a row can change the fakes while no service has started
    // yet.
    std::function<void(test::HubFixture&)> setup;
    bool completes;
};

// The rows get the fixture as a plain HubFixture, so their setup functions can reach its fakes
// without knowing about this test class.
struct CompletionTable : ::testing::TestWithParam<CompletionCase>, test::HubFixture {};

TEST_P(CompletionTable, StartUpCompletesOnlyOnceEveryStartedServiceHasAnswered) {
    const CompletionCase& c = GetParam();
    Make();
    c.setup(*this);
    Init();
    checker->Answer(c.online);
    // Sixty frames are one second, far below the ten-second bound, so a row that is expected to
    // hang cannot be completed by the bound.
    Step(60);
    EXPECT_EQ(hub->IsInitialized(), c.completes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Hub, CompletionTable,
    ::testing::Values(
        CompletionCase{"all answered", true, [](test::HubFixture&) {}, true},
        CompletionCase{"offline: no cloud start is awaited", false,
                       [](test::HubFixture& f) { f.cloud->autoAnswer = false; }, true},
        CompletionCase{"a started fetch is awaited", true,
                       [](test::HubFixture& f) {
                           // All cloud answers are held back, and the task below gives just those
                           // for init and sign-in as they fall due. The fetch is then the one
                           // answer still missing.
                           f.cloud->autoAnswer = false;
                           f.engine.GetScheduler().EveryFrame(f.engine.SceneRoot(), [&f] {
                               if (f.cloud->pendingInit) f.cloud->AnswerInit();
                               if (f.cloud->pendingSignIn) f.cloud->AnswerSignIn();
                               return true;
                           });
                       },
                       false},
        CompletionCase{"already signed in: no fetch starts and none is awaited", true,
                       [](test::HubFixture& f) { f.cloud->signedIn = true; }, true},
        CompletionCase{"sign-in fails: no fetch starts", true, [](test::HubFixture& f) { f.cloud->signInOk = false; },
                       true},
        CompletionCase{"cloud core fails", true, [](test::HubFixture& f) { f.cloud->initOk = false; }, true},
        CompletionCase{"cloud core never answers", true, [](test::HubFixture& f) { f.cloud->autoAnswer = false; },
                       false},
        CompletionCase{"ads never report", true, [](test::HubFixture& f) { f.ads->sync = false; }, false},
        CompletionCase{"back-end check not ended", true, [](test::HubFixture& f) { f.backend->endAtOnce = false; },
                       false},
        CompletionCase{"analytics start not answered", true, [](test::HubFixture& f) { f.analytics->answers = false; },
                       false},
        CompletionCase{"no analytics id in the record: the local log starts all the same", true,
                       [](test::HubFixture&) {}, true},
        CompletionCase{"time check not ended", true, [](test::HubFixture& f) { f.time->endAtOnce = false; }, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ZorvManagerTest, StartUpEndsWithinTenSecondsWithWhatHasAnsweredAndNamesTheRest) {
    Make();
    Subscribe();
    ads->sync = false;
    time->endAtOnce = false;
    LogCapture log;
    Init();
    checker->Answer(true);
    // With a bound of 10 s this is 595 frames, just short of the end; the 10 frames after it reach
    // 605 and pass the 600 mark.
    Step(static_cast<int>(ZorvManager::kStartupBound * 60) - 5);
    EXPECT_FALSE(hub->IsInitialized());
    Step(10);
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"status:on:init", "completed:init"}));
    // The test holds back only ads and the time check. Analytics and its back end are named as
    // well because the walk was still in the first group, waiting for ads, and had not started
    // them.
    EXPECT_TRUE(
        log.Contains("[ZORVManager]: Start-up did not complete within 10 s; going on without: ads, analytics, "
                     "analytics back end, time check"));
    EXPECT_TRUE(hub->Analytics().HasStartAnswered()) << "the second group still started";
    ads->Report();
    EXPECT_EQ(events.size(), 2u) << "a late ads report changes nothing";
}

// The bound counts real time: a headless run steps game time far faster, and start-up still waits for what it
// awaits until ten seconds of real time have passed.
TEST_F(ZorvManagerTest, TheStartUpBoundCountsRealTimeNotGameTime) {
    Make();
    Subscribe();
    time->endAtOnce = false;
    realPerFrame = 1.0 / 600;  // game time ten times faster than real time
    LogCapture log;
    Init();
    checker->Answer(true);
    Step(static_cast<int>(ZorvManager::kStartupBound * 60) * 2);  // 20 s of game time, 2 s of real time
    EXPECT_FALSE(hub->IsInitialized()) << "the time check is still awaited";
    // Brings real time to 2 + 7.9 = 9.9 s, still under the bound even with the next frame added;
    // the 0.2 s after that carries it past 10 s.
    realTime.Advance(ZorvManager::kStartupBound - 2 - 0.1);
    Step();
    EXPECT_FALSE(hub->IsInitialized());
    realTime.Advance(0.2);
    Step();
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"status:on:init", "completed:init"}));
    EXPECT_TRUE(log.Contains("going on without: time check"));
}

// A back-end check still running never holds a frame: the hub polls it once a frame and completes start-up in the
// first frame that finds it ended. (Frames that waited for the check took half a second each.)
TEST_F(ZorvManagerTest, ARunningBackEndCheckIsPolledOnceAFrameAndHoldsNone) {
    // Holds the back-end check until Now is called. The destructor calls it too, so an assertion
    // that leaves the test early cannot leave the worker waiting for ever.
    struct Release {
        std::promise<void> promise;
        std::shared_future<void> done = promise.get_future().share();
        ~Release() { Now(); }
        void Now() {
            // Now runs twice in a passing test, once by hand and once from the destructor. A
            // second set_value would throw, and a throw from a destructor ends the program.
            if (!set) promise.set_value();
            set = true;
        }
        bool set = false;
    } release;  // also when the test fails: the check ends before the hub (and its worker) goes
    Make();
    auto worker = std::make_shared<test::WorkerBackend>();
    // Blocks on the worker's side until the release. The future is captured by value, so the check
    // does not refer to the local object.
    worker->check = [done = release.done] {
        done.wait();
        return AnalyticsBackend::DependencyStatus::Available;
    };
    // Installed before Init, so that start-up runs this check and not the fixture's own back end.
    hub->AnalyticsBackend().SetService(worker);
    Init();
    checker->Answer(true);
    const auto start = std::chrono::steady_clock::now();
    Step(5);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(hub->currentInitState, State::SDKLoad2);
    // A single wait of half a second would already exceed this limit, which still leaves five
    // ordinary frames plenty of room.
    EXPECT_LT(took, std::chrono::milliseconds(400)) << "no frame waits for the check";
    release.Now();
    while (!hub->AnalyticsBackend().IsInitialized()) std::this_thread::yield();
    // The check has ended, but the hub learns of it by polling in a frame, so it is not complete
    // until the next Step.
    EXPECT_FALSE(hub->IsInitialized());
    Step();
    EXPECT_TRUE(hub->IsInitialized());
}

TEST_F(ZorvManagerTest, WithoutAnyConnectivityResultStartUpStillEndsOffline) {
    Make();
    Subscribe();
    Init();
    // The bound also applies while the walk still waits for its first connectivity result: 602
    // frames pass with no answer, and the status reported is off.
    Step(static_cast<int>(ZorvManager::kStartupBound * 60) + 2);
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"status:off:init", "completed:init"}));
}

TEST_F(ZorvManagerTest, OnlineResultsAfterAnOfflineStartStartOneCloudStartAndOneTimeCheckAtATime) {
    Make();
    time->answer = TimeManager::DeviceTimeState::Unknown;
    Init();
    checker->Answer(false);
    Step();
    ASSERT_TRUE(hub->IsInitialized());
    EXPECT_EQ(cloud->inits, 0);
    // From here on the fakes hold their answers back, so whatever the next online result starts
    // stays in flight.
    cloud->autoAnswer = false;
    time->endAtOnce = false;
    const int checksBefore = time->checks;
    // An unknown time state gives the hub a reason to check again when it comes online.
    time->deviceTimeState = TimeManager::DeviceTimeState::Unknown;
    checker->Answer(true);
    time->waiting.push_back([](TimeManager::DeviceTimeState) {});  // the check now in flight
    // Going off and on again is a real change and the last answer a repeat; neither may start a
    // second cloud start or time check while the first is pending.
    checker->Answer(false);
    checker->Answer(true);
    checker->Answer(true);
    EXPECT_EQ(cloud->inits, 1) << "one cloud start in flight";
    EXPECT_EQ(time->checks, checksBefore + 1) << "one time check in flight";
}

TEST_F(ZorvManagerTest, PausesScheduleRemindersOnlyAfterStartUpAndResumesCheckTheTimeAgain) {
    reminders.emplace_back(1, "T", "T", "M");
    reminders.emplace_back(2, "T", "T", "M");
    reminders[0].SetNotificationTime(0);  // in the past
    Make();
    int before = 0;
    hub->OnBeforeScheduleNotifications.Subscribe([&before] { ++before; });
    LogCapture log;
    // Verbose lets lines of every level through, so the ones counted below are not filtered out.
    Init(ZorvLogLevel::Verbose);
    hub->OnApplicationPause(true);
    hub->OnApplicationPause(false);
    EXPECT_EQ(before, 0) << "nothing before start-up has finished";
    checker->Answer(false);
    Step();
    ASSERT_TRUE(hub->IsInitialized());
    // Start-up may have made checks of its own, so the resume is measured as one more than this
    // count.
    const int checks = time->checks;
    hub->OnApplicationPause(true);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(log.Count("is scheduled to the past"), 1) << "only the reminder whose time is set is asked to";
    hub->OnApplicationPause(false);
    EXPECT_EQ(time->checks, checks + 1);
    EXPECT_TRUE(log.Contains("[ZORVManager]: Removing Notifications"));
}

TEST_F(ZorvManagerTest, FailedLookupsWriteOneTaggedErrorAtEveryLevel) {
    Make();
    // Asking before Init is allowed and gives null. It comes before the log capture, so its line
    // is not counted below.
    EXPECT_EQ(hub->GetRemoteConfigObjectByKey("x"), nullptr);
    objects.emplace_back("test", RemoteConfigObject::Type::Integer, 100);
    // Both objects share a key, and the lookup returns the one added first, the integer.
    objects.emplace_back("test", RemoteConfigObject::Type::JSON, nlohmann::json::object());
    Init(ZorvLogLevel::Error);
    LogCapture log;
    EXPECT_EQ(hub->GetRemoteConfigObjectByKey("test")->TypeOfData(), RemoteConfigObject::Type::Integer);
    EXPECT_EQ(hub->GetRemoteConfigObjectByKey("nope"), nullptr);
    EXPECT_EQ(hub->GetNotificationByID(7), nullptr);
    // Two lines for three lookups: the one that succeeds writes nothing, and the failures are
    // logged even at the Error level.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].first, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].second, "[ZORVManager]: Returning NULL! Can't find remote config object with key: nope");
    EXPECT_EQ(log.Lines()[1].second, "[ZORVManager]: Returning NULL! Can't find notification with ID: 7");
}

TEST_F(ZorvManagerTest, TheLogLevelGatesVerboseAndWarningLines) {
    struct Row {
        ZorvLogLevel level;
        int lines;
    };
    // Each level also lets through the more serious ones: Error passes one line of the three,
    // Waring two and Verbose all three.
    for (Row r : {Row{ZorvLogLevel::Error, 1}, Row{ZorvLogLevel::Waring, 2}, Row{ZorvLogLevel::Verbose, 3}}) {
        ZorvLog::level = r.level;
        // Created anew in each round, so the count starts from zero.
        LogCapture log;
        ZorvManager::LogVerbose("v");
        ZorvManager::LogWaring("w");
        ZorvManager::LogError("e");
        EXPECT_EQ(static_cast<int>(log.Lines().size()), r.lines);
    }
}

TEST_F(ZorvManagerTest, TheScreenshotToShareGoesToThePlayersOwnCacheFolder) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied because a later setenv may invalidate the pointer from getenv; afterwards old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    const test::TempFolder folder("quibb-cache");
    const std::filesystem::path& base = folder.Path();
    setenv("XDG_CACHE_HOME", base.c_str(), 1);
    const std::filesystem::path p = ZorvManager::ScreenshotSharePath();
    EXPECT_EQ(p, base / "quibb" / "shared.png");
    // Asking for the path also creates the folder, open to its owner alone. The mask keeps just
    // the read, write and execute bits for the comparison.
    EXPECT_EQ(std::filesystem::status(base / "quibb").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // A variable that was unset is removed again, since an empty value is not the same as none.
    if (old)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace quibb
