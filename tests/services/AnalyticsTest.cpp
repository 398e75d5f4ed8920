#include "services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/outside/AnalyticsSink.h"
#include "services/ServiceFakes.h"
#include "services/ZorvManager.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

using Json = nlohmann::ordered_json;

// A hub over a data folder of its own, its analytics log read back line by line.
struct AnalyticsTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it: the folder outlives the engine and
    // the hub.
    test::TempFolder folder{"quibb-analytics"};
    Engine engine;
    // Borrowed: the scene owns the component, so this pointer is good only while the hub's node
    // lives.
    ZorvManager* hub = nullptr;

    // The data folder is set before the hub exists, so that nothing is logged outside this test's
    // folder, and the shared sink is reset so that none is carried over from an earlier test.
    void SetUp() override {
        Paths::SetDataDir(folder.Path());
        AnalyticsSink::ResetShared();
        engine.BeginSceneBuild();
        hub = &engine.SceneRoot().AddChild<Node>("ZorvManager").AddComponent<ZorvManager>();
        engine.EndSceneBuild();
    }
    // The engine and the hub are still alive here, as fixture members are destroyed only after
    // TearDown.
    void TearDown() override {
        AnalyticsSink::ResetShared();
        Paths::Clear();
    }
    // Reads the file afresh on each call, so it sees the reports sent up to that moment, in the
    // order written. A missing file gives an empty list, while a line that isn't valid JSON throws
    // and fails the test.
    std::vector<Json> Lines(const std::string& service = "analytics") {
        std::vector<Json> out;
        std::ifstream in(folder / AnalyticsSink::FileName);
        for (std::string line; std::getline(in, line);) {
            Json j = Json::parse(line);
            if (j["service"] == service) out.push_back(j);
        }
        return out;
    }
    // Leaves out the "start" line and other typed reports, so that the n-th entry is the n-th
    // custom event sent.
    std::vector<Json> Custom() {
        std::vector<Json> out;
        for (auto& j : Lines())
            if (j["type"] == "custom") out.push_back(j);
        return out;
    }
};

struct Expected {
    std::string event;
    // Parameter names in the order sent, each with its value (a number or a text).
    std::vector<std::pair<std::string, Json>> params;
};

// Sends every row of the table first and compares afterwards by position. Argument order and
// logged order can differ: BingoEnd(5000, 3, 12000) takes the bingos before the profit but logs
// Entry 5000, Profit 12000, Bingos 3.
TEST_F(AnalyticsTest, EveryCustomEventHasItsNameParameterOrderAndTypes) {
    hub->Analytics().Init("app", "");
    const std::vector<std::pair<std::function<void()>, Expected>> table = {
        {[] { AnalyticsEvents::RateDialog("yes"); }, {"Rate", {{"State", "yes"}}}},
        {[] { AnalyticsEvents::LogRewarded("FreeTicket"); },
         {"Ads", {{"Type", "Rewarded"}, {"Placement", "FreeTicket"}}}},
        {[] { AnalyticsEvents::LogInterstitial("Menu"); }, {"Ads", {{"Type", "Interstitial"}, {"Placement", "Menu"}}}},
        {[] { AnalyticsEvents::TicketBuy(7, "free_Lucky"); }, {"Ticket", {{"ID", 7}, {"Name", "free_Lucky"}}}},
        {[] { AnalyticsEvents::TicketEnd("Lucky", -500); }, {"TicketEnd", {{"Type", "Lucky"}, {"Profit", -500}}}},
        {[] { AnalyticsEvents::DailyTaskClaim(2, 4, 1500); },
         {"DailyTaskClaim", {{"Slot", 2}, {"Level", 4}, {"Reward", 1500}}}},
        {[] { AnalyticsEvents::BingoStart(1, 5000, 2, 4); },
         {"BingoStart", {{"GameType", 1}, {"Entry", 5000}, {"ChestType", 2}, {"ChestCount", 4}}}},
        {[] { AnalyticsEvents::BingoEnd(5000, 3, 12000); },
         {"BingoEnd", {{"Entry", 5000}, {"Profit", 12000}, {"Bingos", 3}}}},
        {[] { AnalyticsEvents::PyramidStart(2000, 1, 3); },
         {"PyramidStart", {{"Entry", 2000}, {"ChestType", 1}, {"ChestCount", 3}}}},
        {[] { AnalyticsEvents::PyramidEnd(2000, -2000, 6); },
         {"PyramidEnd", {{"Entry", 2000}, {"Profit", -2000}, {"ReachRow", 6}}}},
        {[] { AnalyticsEvents::DiamondSpend("BingoBalls", 10); },
         {"DiamondSpend", {{"Placement", "BingoBalls"}, {"Count", 10}}}},
        {[] { AnalyticsEvents::DiamondSpend("BingoChests", -3); },
         {"DiamondSpend", {{"Placement", "BingoChests"}, {"Count", -3}}}},
        {[] { AnalyticsEvents::SlotSpin(250); }, {"SlotSpin", {{"Win", 250}}}},
        {[] { AnalyticsEvents::RewardCard(3, 5); }, {"RewardCard", {{"id", 3}, {"slot", 5}}}},
        {[] { AnalyticsEvents::SelectedAssistant(1); }, {"SelectedAssistant", {{"id", 1}}}},
        {[] { AnalyticsEvents::GDPRShow(); }, {"GDPR", {{"State", "show"}}}},
        {[] { AnalyticsEvents::GDPRYes(); }, {"GDPR", {{"State", "confirm"}}}},
        {[this] { hub->Analytics().LogRewarded("bingoBalls"); },
         {"Ads", {{"Type", "Rewarded"}, {"Placement", "bingoBalls"}}}},
        {[this] { hub->Analytics().LogInterstitial("menu"); },
         {"Ads", {{"Type", "Interstitial"}, {"Placement", "menu"}}}},
        // An entry beyond the signed range is held at its largest value.
        {[] { AnalyticsEvents::PyramidStart(UINT64_MAX, 0, 0); },
         {"PyramidStart", {{"Entry", INT64_MAX}, {"ChestType", 0}, {"ChestCount", 0}}}},
    };
    for (const auto& [send, want] : table) send();
    const std::vector<Json> got = Custom();
    // Must stop the test on a mismatch: a lost event would shift all later rows, and the loop
    // would index past the end of the list.
    ASSERT_EQ(got.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const Expected& want = table[i].second;
        SCOPED_TRACE(want.event + " (row " + std::to_string(i) + ")");
        EXPECT_EQ(got[i]["name"], want.event);
        const Json& params = got[i]["params"];
        ASSERT_EQ(params.size(), want.params.size());
        size_t k = 0;
        // Iteration follows the order in the file only because Json is ordered_json; the library's
        // default json type sorts its keys, which would hide a wrong order.
        for (auto it = params.begin(); it != params.end(); ++it, ++k) {
            EXPECT_EQ(it.key(), want.params[k].first);
            // The library treats 7 and 7.0 as equal, so this check alone would let a float
            // through.
            EXPECT_EQ(it.value(), want.params[k].second);
            // Numbers are integers, never floats; texts are texts.
            EXPECT_EQ(it.value().is_number_integer(), want.params[k].second.is_number());
        }
    }
}

TEST_F(AnalyticsTest, NothingIsRecordedBeforeTheServiceStartsOrWithoutAnAppId) {
    AnalyticsEvents::TicketBuy(1, "A");
    AnalyticsEvents::Tutorial(-1);
    AnalyticsEvents::LevelUp(2, 5000, 3);
    AnalyticsEvents::TrackCurrencySpent("A", "Scratch", 1, 5);
    // An empty app id leaves the service stopped, but a later Init with an id still starts it.
    hub->Analytics().Init("", "");
    EXPECT_FALSE(hub->Analytics().IsInitialized());
    AnalyticsEvents::TicketBuy(1, "A");
    EXPECT_TRUE(Lines().empty());
    hub->Analytics().Init("app", "");
    AnalyticsEvents::TicketBuy(1, "A");
    // One start line and one ticket: the reports dropped earlier are not sent afterwards.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0]["type"], "start");
}

TEST_F(AnalyticsTest, WithoutAHubEveryReportIsDropped) {
    hub->GetNode().Destroy();  // the hub outlives scene loads; only its own end removes it
    // One frame lets the destruction take effect. The fixture's hub pointer must not be used from
    // here on.
    engine.Step(1.0f / 60);
    ASSERT_EQ(ZorvManager::Instance(), nullptr);
    AnalyticsEvents::TicketBuy(1, "A");
    AnalyticsEvents::Tutorial(-2);
    AnalyticsEvents::LevelUp(1, 1, 1);
    // Asks for the file itself, because Lines() is empty both for a missing file and for one
    // holding only other services' lines.
    EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsSink::FileName));
}

TEST_F(AnalyticsTest, GatesOfTheOtherReports) {
    hub->Analytics().Init("app", "");
    test::QuietLog quiet;
    LogCapture log;
    // A count of 0 sends nothing, though a negative count does, as the BingoChests row of the
    // table shows.
    AnalyticsEvents::DiamondSpend("PyramidChests", 0);
    // Dropped for its price of 0; the next call is dropped for its amount of 0.
    AnalyticsEvents::TrackCurrencySpent("Free", "Scratch", 1, 0);
    AnalyticsEvents::TrackCurrencySpent("None", "Scratch", 0, 10);
    AnalyticsEvents::TrackCurrencySpent("Chest", "Bingo", 2, 30, /*gems=*/true);
    AnalyticsEvents::Tutorial(0);
    EXPECT_TRUE(log.Contains("numbered from 1"));
    AnalyticsEvents::Tutorial(-1);
    AnalyticsEvents::Tutorial(5);
    AnalyticsEvents::Tutorial(-2);
    AnalyticsEvents::LevelUp(3, 2'500'999, 40);
    // 2^32 thousand coins would wrap a 32-bit cast; the report holds at the largest value instead.
    AnalyticsEvents::LevelUp(4, 4'294'967'296'000ull, UINT64_MAX);

    std::vector<Json> lines = Lines();
    // The start line, one currency report, three tutorial steps (-1, 5, -2) and two level-ups.
    // Step 0 is refused with a log message, while the negative steps pass.
    ASSERT_EQ(lines.size(), 1u + 1 + 3 + 2);
    EXPECT_EQ(lines[1]["type"], "currency_spent");
    EXPECT_EQ(lines[1]["purchase"], "Chest");
    EXPECT_EQ(lines[1]["purchaseType"], "Bingo");
    EXPECT_EQ(lines[1]["amount"], 2);
    EXPECT_EQ(lines[1]["price"], 30);
    EXPECT_EQ(lines[1]["currency"], "diamonds");
    EXPECT_EQ(lines[2]["step"], -1);
    EXPECT_EQ(lines[3]["step"], 5);
    EXPECT_EQ(lines[4]["step"], -2);
    EXPECT_EQ(lines[5]["type"], "level_up");
    EXPECT_EQ(lines[5]["level"], 3);
    // Coins are sent in whole thousands, rounded down: 2,500,999 becomes 2500. Diamonds are sent
    // unscaled.
    EXPECT_EQ(lines[5]["resources"]["coins"], 2500);
    EXPECT_EQ(lines[5]["resources"]["diamonds"], 40);
    // 4,294,967,296,000 / 1000 is 2^32, whose low 32 bits are all 0, so a plain cast would report
    // no coins. Diamonds have a higher limit, the largest signed 64-bit value.
    EXPECT_EQ(lines[6]["resources"]["coins"], INT32_MAX);
    EXPECT_EQ(lines[6]["resources"]["diamonds"], INT64_MAX);
}

TEST_F(AnalyticsTest, AttributionSendsOnlyMilestonesAndEventsWithATokenAndTheTutorialOnce) {
    AttributionIds ids;
    ids.attributionAdRevenueEventToken = "rev";
    ids.attributionTutorialCompleteEventToken = "tut";
    // Tokens go by position with the milestones 1, 5, 10, 20 and 50. The empty third one means
    // that the tenth ad sends nothing, and 7 and 51 are no milestones at all.
    ids.attributionRewardedWatchedTokens = {"w1", "w5", "", "w20", "w50"};
    hub->Attribution().Init(ids, AttributionManager::Environment::Sandbox, AttributionManager::LogLevel::Info);
    hub->Analytics().Init("app", "");
    // As the ads manager reports them.
    for (int count : {1, 5, 7, 10, 20, 50, 51}) AnalyticsEvents::TrackAdWatched(count);
    AnalyticsEvents::TrackAdRevenue({"net", "unit", "REWARDED", "FreeTicket", 0.25});
    AnalyticsEvents::Tutorial(-2);
    std::vector<std::string> tokens;
    for (auto& j : Lines("attribution"))
        if (j["type"] == "event") tokens.push_back(j["token"]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"w1", "w5", "w20", "w50", "rev", "tut"}));
    const Json start = Lines("attribution").front();
    EXPECT_EQ(start["environment"], "sandbox");
    EXPECT_EQ(start["logLevel"], "info");
}

TEST_F(AnalyticsTest, BackEndEventsWaitForItsCheckWhoseAnswerMayComeFromAWorker) {
    AnalyticsBackendManager& backend = hub->AnalyticsBackend();
    const AdImpression impression{"net", "unit-1", "INTER", "FreeTicket", 0.5};
    backend.TrackAdRevenue("unit-1", impression);  // before any check: dropped

    auto worker = std::make_shared<test::WorkerBackend>();
    worker->check = [] { return AnalyticsBackendManager::DependencyStatus::UnavailableMissing; };
    backend.SetService(worker);
    backend.CheckAndFixDependencies();
    while (!backend.IsInitialized()) std::this_thread::yield();
    EXPECT_FALSE(backend.IsSafeToUse());
    backend.TrackAdRevenue("unit-1", impression);
    EXPECT_TRUE(Lines("backend").empty());

    // A check answered after a newer one has started changes nothing.
    auto fake = std::make_shared<test::FakeBackend>();
    fake->endAtOnce = false;
    backend.SetService(fake);
    backend.CheckAndFixDependencies();
    auto first = std::move(fake->pending);
    backend.CheckAndFixDependencies();
    first(AnalyticsBackendManager::DependencyStatus::Available);
    EXPECT_FALSE(backend.IsInitialized());
    fake->End(AnalyticsBackendManager::DependencyStatus::UnavailableOther);
    EXPECT_TRUE(backend.IsInitialized());
    EXPECT_FALSE(backend.IsSafeToUse());

    // This build's back end: the data folder is writable, answered in the call.
    backend.SetService(std::make_shared<LocalAnalyticsBackend>());
    backend.CheckAndFixDependencies();
    ASSERT_TRUE(backend.IsInitialized());
    ASSERT_TRUE(backend.IsSafeToUse());
    AnalyticsEvents::TrackAdRevenue(impression);  // as the ads manager reports it
    const std::vector<Json> lines = Lines("backend");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ad_impression");
    std::vector<std::string> keys;
    for (auto it = lines[0]["params"].begin(); it != lines[0]["params"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(lines[0]["params"]["ad_source"], "net");
    EXPECT_EQ(lines[0]["params"]["ad_unit_name"], "unit-1");
    EXPECT_DOUBLE_EQ(lines[0]["params"]["value"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["params"]["currency"], "USD");
}

TEST_F(AnalyticsTest, SocialSdkRecordsAnActivationAtEachStart) {
    EXPECT_FALSE(hub->SocialSdk().IsInitialized());
    hub->SocialSdk().Init();
    hub->SocialSdk().Init();
    EXPECT_TRUE(hub->SocialSdk().IsInitialized());
    // Init is not idempotent here: each call writes its own line, even when the SDK is already
    // initialized.
    EXPECT_EQ(Lines("social").size(), 2u);
}

// Another back end of each kind plugs into the hub's managers, and what the game reports reaches it alone.
TEST_F(AnalyticsTest, EachOutsideServiceIsAnInterfaceTheHubsManagersTellWhatTheGameReports) {
    std::vector<std::string> seen;
    struct Analytics : AnalyticsService {
        std::vector<std::string>& seen;
        explicit Analytics(std::vector<std::string>& s) : seen(s) {}
        bool Start(const std::string& id) override {
            seen.push_back("analytics start " + id);
            return true;
        }
        void CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override {
            seen.push_back("analytics " + std::string(name) + " " + std::to_string(params.size()));
        }
        void Tutorial(int step) override { seen.push_back("analytics tutorial " + std::to_string(step)); }
        void LevelUp(int32_t level, int32_t coins, int64_t) override {
            seen.push_back("analytics level " + std::to_string(level) + " " + std::to_string(coins));
        }
        void CurrencySpent(std::string_view id, std::string_view, int64_t, int64_t price,
                           std::string_view currency) override {
            seen.push_back("analytics spent " + std::string(id) + " " + std::to_string(price) + " " +
                           std::string(currency));
        }
    };
    struct Attribution : AttributionService {
        std::vector<std::string>& seen;
        explicit Attribution(std::vector<std::string>& s) : seen(s) {}
        void Start(const AttributionConfig& c) override { seen.push_back("attribution start " + c.appToken); }
        void TrackEvent(const std::string& token) override { seen.push_back("attribution " + token); }
        void TrackRevenue(const std::string& token, double revenue, std::string_view currency) override {
            seen.push_back("attribution " + token + " " + std::to_string(revenue).substr(0, 4) + " " +
                           std::string(currency));
        }
    };
    struct Backend : AnalyticsBackend {
        std::vector<std::string>& seen;
        explicit Backend(std::vector<std::string>& s) : seen(s) {}
        void CheckDependencies(std::function<void(DependencyStatus)> done) override {
            done(DependencyStatus::Available);
        }
        void LogEvent(std::string_view name, const std::vector<Param>& params) override {
            seen.push_back("backend " + std::string(name) + " " + std::to_string(params.size()));
        }
    };
    struct Social : SocialSdk {
        std::vector<std::string>& seen;
        bool started = false;
        explicit Social(std::vector<std::string>& s) : seen(s) {}
        bool IsInitialized() const override { return started; }
        void Initialize(std::function<void()> done, std::function<void(bool)>) override {
            started = true;
            done();
        }
        void ActivateApp() override { seen.push_back("social activated"); }
    };
    struct Sheet : ShareSheet {
        std::vector<std::string>& seen;
        explicit Sheet(std::vector<std::string>& s) : seen(s) {}
        void Share(const Content& c, std::function<void(Result)> done) override {
            seen.push_back("share " + c.filePath + " " + c.subject);
            done(Result::Shared);
        }
    };
    hub->Analytics().SetService(std::make_shared<Analytics>(seen));
    hub->Attribution().SetService(std::make_shared<Attribution>(seen));
    hub->AnalyticsBackend().SetService(std::make_shared<Backend>(seen));
    hub->SocialSdk().SetService(std::make_shared<Social>(seen));
    hub->Share().SetSheet(std::make_shared<Sheet>(seen));

    AttributionIds ids;
    ids.attributionAppToken = "app";
    ids.attributionAdRevenueEventToken = "rev";
    ids.attributionRewardedWatchedTokens = {"w1", "", "", "", ""};
    hub->Attribution().Init(ids, AttributionManager::Environment::Production, AttributionManager::LogLevel::Error);
    hub->Analytics().Init("id", "");
    hub->AnalyticsBackend().CheckAndFixDependencies();
    hub->SocialSdk().Init();
    AnalyticsEvents::TicketBuy(3, "Lucky");
    AnalyticsEvents::Tutorial(4);
    AnalyticsEvents::LevelUp(5, 7000, 1);
    AnalyticsEvents::TrackCurrencySpent("Lucky", "Scratch", 1, 3);
    AnalyticsEvents::TrackAdWatched(1);
    AnalyticsEvents::TrackAdRevenue({"net", "unit", "REWARDED", "FreeTicket", 0.25});
    bool shared = false;
    hub->ShareScreenshot("/tmp/shot.png", "Title", "Text", [&shared](bool s) { shared = s; });
    EXPECT_TRUE(shared);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"attribution start app", "analytics start id", "social activated",
                                        "analytics Ticket 2", "analytics tutorial 4", "analytics level 5 7",
                                        "analytics spent Lucky 3 coins", "attribution w1", "attribution rev 0.25 USD",
                                        "backend ad_impression 6", "share /tmp/shot.png Title"}));
    EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsSink::FileName)) << "nothing went to this build's log";
}

TEST(AnalyticsSinkTest, AppendsOneLinePerReportAndStartsAFreshFileWhenFull) {
    test::TempFolder folder{"quibb-sink"};
    const auto file = folder / "log.jsonl";
    AnalyticsSink sink(file);
    Json r;
    r["type"] = "custom";
    r["name"] = std::string(600, 'x');
    // Each line is longer than 600 bytes because of the name alone. The division drops less than
    // one line, so the ten extra lines take the total past MaxBytes and force a fresh file.
    const size_t lines = AnalyticsSink::MaxBytes / 600 + 10;
    for (size_t i = 0; i < lines; ++i) ASSERT_TRUE(sink.Append("analytics", r));
    auto old = file;
    // Appends to the file name without a separator, giving log.jsonl.1, where the full file is
    // moved.
    old += ".1";
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(file), AnalyticsSink::MaxBytes);
    std::ifstream in(file);
    std::string first;
    // The first line of the fresh file parses whole, so the switch falls between two reports. The
    // sink puts its own "time" ahead of the caller's fields and adds the service name.
    std::getline(in, first);
    const Json j = Json::parse(first);
    EXPECT_EQ(j.begin().key(), "time");
    EXPECT_EQ(j["service"], "analytics");
}

TEST(AnalyticsSinkTest, AnUnwritableFileIsReportedAndTheGameGoesOn) {
    test::TempFolder folder{"quibb-sink"};
    test::QuietLog quiet;
    AnalyticsSink sink(folder.Path());  // a folder, not a file
    // The failure comes back as false, not as an exception, so a caller can carry on without its
    // report.
    EXPECT_FALSE(sink.Append("analytics", Json::object()));
}

// Two runs in one process, each over its own data folder: the second one's reports go to its own folder.
TEST(AnalyticsSinkTest, TheSharedSinkWritesToTheDataFolderSetNow) {
    test::TempFolder first{"quibb-sink"};
    test::TempFolder second{"quibb-sink"};
    Paths::SetDataDir(first.Path());
    EXPECT_TRUE(AnalyticsSink::Shared().Append("analytics", Json::object()));
    Paths::SetDataDir(second.Path());
    EXPECT_TRUE(AnalyticsSink::Shared().Append("analytics", Json::object()));
    EXPECT_EQ(AnalyticsSink::Shared().FilePath(), second / AnalyticsSink::FileName);
    Paths::Clear();
    AnalyticsSink::ResetShared();
    for (const auto* folder : {&first, &second}) {
        std::ifstream in(*folder / AnalyticsSink::FileName);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        EXPECT_EQ(lines, 1) << folder->Path();
    }
}

}  // namespace
}  // namespace quibb
