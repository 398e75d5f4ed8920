#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "platform/base/FakeClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/ServiceFakes.h"
#include "services/ZorvManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// A mediation service driven by the test: it answers nothing by itself; the test sets what is loaded and fires the
// service's events between frames, as a real service's callbacks arrive.
class ScriptedAdService : public AdService {
public:
    std::function<void()> onInitialized;
    std::map<AdFormat, Events> events;
    std::map<AdFormat, bool> ready;
    std::vector<AdFormat> loads;
    std::vector<std::string> shows;
    std::optional<bool> additionalConsent;
    bool consent = false;
    bool doNotSell = true;

    void Initialize(std::function<void()> cb) override { onInitialized = std::move(cb); }
    void SetHasUserConsent(bool c) override { consent = c; }
    void SetDoNotSell(bool d) override { doNotSell = d; }
    std::optional<bool> AdditionalConsentStatus(int provider) const override {
        return provider == 89 ? additionalConsent : std::nullopt;
    }
    void SetEvents(AdFormat f, Events e) override { events[f] = std::move(e); }
    void Load(AdFormat f, const std::string&) override { loads.push_back(f); }
    bool IsReady(AdFormat f, const std::string&) const override {
        auto it = ready.find(f);
        return it != ready.end() && it->second;
    }
    void Show(AdFormat f, const std::string&, std::string_view placement) override {
        ready[f] = false;
        shows.emplace_back(placement);
    }
    void CreateBanner(const std::string&, BannerPosition, const float*) override {}

    int LoadsOf(AdFormat f) const { return static_cast<int>(std::count(loads.begin(), loads.end(), f)); }
    // A shown ad's whole life: displayed, then (for rewarded, when earned) the reward, then hidden.
    void Displayed(AdFormat f) { events[f].displayed("unit"); }
    void Hidden(AdFormat f) { events[f].hidden("unit"); }
    void Reward() { events[AdFormat::Rewarded].rewardReceived("unit"); }
    void LoadFailed(AdFormat f) { events[f].loadFailed("unit", "No fill"); }
    void Loaded(AdFormat f) { events[f].loaded("unit"); }
};

struct Recorder : AdsManager::Reports {
    std::vector<std::string> shown;
    std::vector<int32_t> milestones;
    void AdShown(std::string_view type, std::string_view placement) override {
        shown.push_back(std::string(type) + ":" + std::string(placement));
    }
    void RewardMilestone(int32_t count) override { milestones.push_back(count); }
    void AdRevenue(const AdImpression&) override {}
};

struct LoggingPolicy : IAdsExtension {
    std::vector<std::string>* log = nullptr;
    bool allow = true;
    bool CanShowInterstitial() override { return allow; }
    void OnInterstitalShow() override { log->push_back("InterShow"); }
    void OnInterstitialClosed() override { log->push_back("InterClosed"); }
    void OnRewardedShow() override { log->push_back("RewardedShow"); }
    void OnRewardedClosed() override { log->push_back("RewardedClosed"); }
};

// The stand-in's units with the rows (0, 3) 60 s and (3, -1) 120 s.
AdsManager::Settings PacedSettings() {
    AdsManager::Settings s;
    s.interstitialUnitId = "local-interstitial";
    s.rewardedUnitId = "local-rewarded";
    s.interstitialTimes = {{{0, 3}, 60}, {{3, -1}, 120}};
    return s;
}

// Init as the hub calls it, with the values of a settings record.
void InitWith(AdsManager& ads, const AdsManager::Settings& s, IAdsExtension* policy, std::function<void()> cb) {
    ads.Init(s.mode, s.mediationSdkKey, s.interstitialTimes, s.interstitialUnitId, s.rewardedUnitId, s.bannerUnitId,
             static_cast<int32_t>(s.bannerPosition), s.bannerBackgroundColor, s.sandboxIntestitialTesting, policy,
             std::move(cb));
}

// The ads manager over the scripted service, a fake monotonic clock, recorded back-off waits and a logging policy,
// with the preference store of a fresh data folder.
struct AdsRig {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::shared_ptr<ScriptedAdService> service = std::make_shared<ScriptedAdService>();
    std::shared_ptr<Recorder> reports = std::make_shared<Recorder>();
    std::shared_ptr<LoggingPolicy> policy = std::make_shared<LoggingPolicy>();
    std::vector<std::string> log;
    std::vector<float> waits;
    std::vector<std::function<void()>> waiting;
    double now = 1000;
    int initCalls = 0;
    AdsManager ads;

    void Start(const AdsManager::Settings& settings = PacedSettings()) {
        policy->log = &log;
        ads.SetEnvironment({service, [this] { return now; },
                            [this](float s, std::function<void()> a) {
                                waits.push_back(s);
                                waiting.push_back(std::move(a));
                            },
                            reports});
        InitWith(ads, settings, policy.get(), [this] { ++initCalls; });
        ASSERT_TRUE(service->onInitialized);
        service->onInitialized();
    }
    // One interstitial from show to close, each event in its own frame.
    void WatchInterstitial() {
        service->ready[AdFormat::Interstitial] = true;
        ads.ShowInterstitial("menu");
        service->Displayed(AdFormat::Interstitial);
        ads.OnUpdate();
        service->Hidden(AdFormat::Interstitial);
        ads.OnUpdate();
    }
    // One rewarded ad watched to its reward and closed in the same gap between frames.
    void WatchRewarded(std::function<void()> onReward) {
        service->ready[AdFormat::Rewarded] = true;
        ASSERT_TRUE(ads.ShowRewardedAd("dailyTask", std::move(onReward)));
        service->Displayed(AdFormat::Rewarded);
        service->Reward();
        service->Hidden(AdFormat::Rewarded);
        ads.OnUpdate();
    }
};

TEST(AdsManager, StartsTheServiceSetsUpConfiguredFormatsAndReportsConsentAsGiven) {
    AdsRig rig;
    rig.service->additionalConsent = false;
    rig.Start();
    EXPECT_EQ(rig.initCalls, 1);
    EXPECT_TRUE(rig.ads.IsInitialized());
    EXPECT_TRUE(rig.service->consent);
    EXPECT_FALSE(rig.service->doNotSell);
    EXPECT_EQ(rig.service->LoadsOf(AdFormat::Interstitial), 1);
    EXPECT_EQ(rig.service->LoadsOf(AdFormat::Rewarded), 1);
    // A second Init changes nothing.
    InitWith(rig.ads, PacedSettings(), rig.policy.get(), [&] { rig.initCalls += 10; });
    EXPECT_EQ(rig.initCalls, 1);

    // A format without a unit id is never set up: no load, never ready, its show does nothing.
    AdsRig bare;
    AdsManager::Settings none = PacedSettings();
    none.rewardedUnitId.clear();
    none.interstitialUnitId.clear();
    bare.Start(none);
    bare.service->ready[AdFormat::Rewarded] = bare.service->ready[AdFormat::Interstitial] = true;
    EXPECT_TRUE(bare.service->loads.empty());
    EXPECT_FALSE(bare.ads.IsRewardedReady());
    EXPECT_FALSE(bare.ads.ShowRewardedAd("free_x", [] {}));
    bare.now += 1000;
    bare.ads.ShowInterstitial("menu");
    EXPECT_TRUE(bare.service->shows.empty());
    EXPECT_TRUE(bare.reports->shown.empty());
}

// Rows (0, 3) 60 s and (3, -1) 120 s: the first three interstitials of the installation each need 60 s on the pacing
// clock, from the fourth on 120 s; the clock restarts at start-up, at each interstitial and at each rewarded close.
TEST(AdsManager, PacingRowsFollowTheInterstitialCount) {
    AdsRig rig;
    rig.Start();
    for (int shown = 0; shown < 5; ++shown) {
        SCOPED_TRACE(shown);
        rig.service->ready[AdFormat::Interstitial] = true;
        const int gap = shown < 3 ? 60 : 120;
        EXPECT_EQ(rig.ads.CurrentInterTimer(), gap);
        rig.now += gap - 0.5;
        EXPECT_FALSE(rig.ads.CanShowInterstitial());
        rig.now += 0.5;
        EXPECT_TRUE(rig.ads.CanShowInterstitial());
        rig.WatchInterstitial();
        EXPECT_EQ(rig.ads.InterstitialCounter(), shown + 1);
        EXPECT_EQ(Prefs::Plain().GetInt("ads_ingrcntrer"), shown + 1);
    }
    EXPECT_EQ(rig.reports->shown.size(), 5u);

    // A rewarded ad's close restarts the clock.
    rig.now += 100;
    rig.WatchRewarded([] {});
    rig.service->ready[AdFormat::Interstitial] = true;
    rig.now += 119;
    EXPECT_FALSE(rig.ads.CanShowInterstitial());
    rig.now += 1;
    EXPECT_TRUE(rig.ads.CanShowInterstitial());

    // The count read back at start-up picks the row at once.
    AdsRig returning;
    Prefs::Plain().SetInt("ads_ingrcntrer", 3);
    returning.Start();
    EXPECT_EQ(returning.ads.CurrentInterTimer(), 120);
}

TEST(AdsManager, WithNoRowMatchingTheLastGapStays) {
    struct Case {
        std::vector<AdsManager::InterstialTimes> rows;
        int32_t storedCount;
        std::vector<int32_t> gapsAfterEachShow;
        int32_t gapAtStart;
    };
    for (const Case& c :
         {Case{{}, 0, {0, 0}, 0}, Case{{{{0, 1}, 30}}, 0, {30, 30}, 30}, Case{{{{2, -1}, 45}}, 0, {0, 45, 45}, 0},
          Case{{{{0, 2}, 20}, {{5, -1}, 90}}, 0, {20, 20, 20}, 20}}) {
        SCOPED_TRACE(c.rows.size());
        AdsRig rig;
        AdsManager::Settings s = PacedSettings();
        s.interstitialTimes = c.rows;
        rig.Start(s);
        EXPECT_EQ(rig.ads.CurrentInterTimer(), c.gapAtStart);
        for (int32_t gap : c.gapsAfterEachShow) {
            rig.now += 1000;
            rig.WatchInterstitial();
            EXPECT_EQ(rig.ads.CurrentInterTimer(), gap);
        }
    }
}

// The pacing clock is monotonic: putting the wall clock a day ahead opens no gap.
TEST(AdsManager, PacingIgnoresTheWallClock) {
    test::QuietLog quiet;
    test::GameDataFolder data;
    FakeClock wall;
    HeadlessBackend backend;
    auto service = std::make_shared<ScriptedAdService>();
    AdsManager ads;
    ads.SetEnvironment({service, {}, {}, std::make_shared<Recorder>()});
    InitWith(ads, PacedSettings(), nullptr, [] {});
    service->onInitialized();
    service->ready[AdFormat::Interstitial] = true;
    backend.Advance(10);
    wall.AdvanceSeconds(24 * 3600);
    EXPECT_FALSE(ads.CanShowInterstitial());
    backend.Advance(50.5);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST(AdsManager, FailedLoadsRetryAfterGrowingWaitsAndASuccessResetsThem) {
    for (int32_t attempt : {1, 2, 3, 4, 5, 6, 7, 20})
        EXPECT_EQ(AdsManager::RetryDelaySeconds(attempt), attempt >= 6 ? 64 : 1 << attempt) << attempt;

    AdsRig rig;
    rig.Start();
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial}) {
        SCOPED_TRACE(static_cast<int>(f));
        rig.waits.clear();
        rig.waiting.clear();
        const int loadsBefore = rig.service->LoadsOf(f);
        for (int i = 0; i < 3; ++i) rig.service->LoadFailed(f);
        EXPECT_EQ(rig.waits, (std::vector<float>{2, 4, 8}));
        // Nothing reloads before its wait; each wait ends in a load.
        EXPECT_EQ(rig.service->LoadsOf(f), loadsBefore);
        for (auto& a : rig.waiting) a();
        EXPECT_EQ(rig.service->LoadsOf(f), loadsBefore + 3);
        rig.service->Loaded(f);
        rig.service->LoadFailed(f);
        EXPECT_EQ(rig.waits.back(), 2);
    }
}

// Everything that happened between two frames is handled in one fixed order in the next frame.
TEST(AdsManager, DispatchesThePendingEventsInItsOrder) {
    AdsRig rig;
    rig.Start();
    rig.now += 60;
    rig.service->ready[AdFormat::Interstitial] = true;
    rig.service->ready[AdFormat::Rewarded] = true;
    rig.ads.ShowInterstitial("ticketWin", [&] { rig.log.push_back("interstitialCallback"); });
    ASSERT_TRUE(rig.ads.ShowRewardedAd("free_Gift Box", [&] {
        rig.log.push_back("reward:" + std::to_string(Prefs::Plain().GetInt("ads_rewarcntr")));
    }));
    rig.service->Hidden(AdFormat::Rewarded);
    rig.service->Reward();
    rig.service->Displayed(AdFormat::Rewarded);
    rig.service->Hidden(AdFormat::Interstitial);
    rig.service->Displayed(AdFormat::Interstitial);
    EXPECT_TRUE(rig.log.empty());
    rig.ads.OnUpdate();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"InterShow", "InterClosed", "interstitialCallback", "reward:1",
                                                 "RewardedShow", "RewardedClosed"}));
    EXPECT_EQ(rig.reports->shown, (std::vector<std::string>{"Interstitial:ticketWin", "Rewarded:free_Gift Box"}));
    // Handled events are gone; the interstitial's callback ran and is forgotten.
    rig.log.clear();
    rig.service->Hidden(AdFormat::Interstitial);
    rig.ads.OnUpdate();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"InterClosed"}));
}

// A reward runs its action once, in the frame after the service reports it, once the count is stored; a repeated
// report of the same show pays nothing, and a reward nobody asked for pays nothing.
TEST(AdsManager, AShowPaysItsRewardOnce) {
    AdsRig rig;
    rig.Start();
    int paid = 0;
    rig.service->ready[AdFormat::Rewarded] = true;
    ASSERT_TRUE(rig.ads.ShowRewardedAd("doubleUp_Gift Box", [&] {
        ++paid;
        EXPECT_EQ(Prefs::Plain().GetInt("ads_rewarcntr"), 1);
    }));
    rig.service->Displayed(AdFormat::Rewarded);
    rig.ads.OnUpdate();
    rig.service->Reward();
    EXPECT_EQ(paid, 0);
    rig.ads.OnUpdate();
    EXPECT_EQ(paid, 1);
    rig.ads.OnUpdate();
    rig.service->Reward();
    rig.ads.OnUpdate();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(rig.ads.RewardedCounter(), 1);
    rig.service->Hidden(AdFormat::Rewarded);
    rig.ads.OnUpdate();

    // A show that closes without its reward keeps the action for a late report, and the next show replaces it.
    int first = 0, second = 0;
    rig.service->ready[AdFormat::Rewarded] = true;
    rig.ads.ShowRewardedAd("bingoBalls", [&] { ++first; });
    rig.service->Hidden(AdFormat::Rewarded);
    rig.ads.OnUpdate();
    rig.service->ready[AdFormat::Rewarded] = true;
    rig.ads.ShowRewardedAd("bingoBalls", [&] { ++second; });
    rig.service->Reward();
    rig.ads.OnUpdate();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Prefs::Plain().GetInt("ads_rewarcntr"), 2);

    // Nothing ready: false, nothing shown, nothing reported.
    const size_t reported = rig.reports->shown.size();
    EXPECT_FALSE(rig.ads.ShowRewardedAd("pyramidNextRow", [&] { ++paid; }));
    rig.service->Reward();
    rig.ads.OnUpdate();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(rig.reports->shown.size(), reported);
}

TEST(AdsManager, TheFifthRewardOfTheInstallationIsAMilestoneAndTheSixthIsNot) {
    AdsRig rig;
    Prefs::Plain().SetInt("ads_rewarcntr", 4);
    rig.Start();
    rig.WatchRewarded([] {});
    EXPECT_EQ(rig.reports->milestones, std::vector<int32_t>{5});
    rig.WatchRewarded([] {});
    EXPECT_EQ(rig.reports->milestones, std::vector<int32_t>{5});
    EXPECT_EQ(Prefs::Plain().GetInt("ads_rewarcntr"), 6);
    for (int32_t n = 1; n <= 60; ++n)
        EXPECT_EQ(AdsManager::IsRewardMilestone(n), n == 1 || n == 5 || n == 10 || n == 20 || n == 50) << n;
}

// In Test mode with sandbox testing on, an interstitial shows whenever one is loaded, whatever the policy and the
// pacing; in any other combination both apply.
TEST(AdsManager, SandboxTestingInTestModeSkipsPolicyAndPacing) {
    struct Case {
        AdsManager::Mode mode;
        bool sandbox;
        bool shows;
    };
    for (const Case& c : {Case{AdsManager::Mode::Test, true, true}, Case{AdsManager::Mode::Test, false, false},
                          Case{AdsManager::Mode::Production, true, false}}) {
        SCOPED_TRACE(c.sandbox);
        AdsRig rig;
        rig.policy->allow = false;
        AdsManager::Settings s = PacedSettings();
        s.mode = c.mode;
        s.sandboxIntestitialTesting = c.sandbox;
        rig.Start(s);
        EXPECT_FALSE(rig.ads.CanShowInterstitial());  // nothing loaded
        rig.service->ready[AdFormat::Interstitial] = true;
        EXPECT_EQ(rig.ads.CanShowInterstitial(), c.shows);
        rig.policy->allow = true;
        rig.now += 60;
        EXPECT_TRUE(rig.ads.CanShowInterstitial());
    }
}

// A display that fails still counts as shown: the "Ads" event is sent and the pacing clock restarted; the service is
// asked for a new ad at once.
TEST(AdsManager, AFailedDisplayCountsAsShownAndLoadsAgain) {
    AdsRig rig;
    rig.Start();
    rig.now += 60;
    rig.service->ready[AdFormat::Interstitial] = true;
    rig.ads.ShowInterstitial("ticketLost");
    const int loads = rig.service->LoadsOf(AdFormat::Interstitial);
    rig.service->events[AdFormat::Interstitial].displayFailed("unit", "error");
    rig.ads.OnUpdate();
    EXPECT_EQ(rig.service->LoadsOf(AdFormat::Interstitial), loads + 1);
    EXPECT_EQ(rig.reports->shown, std::vector<std::string>{"Interstitial:ticketLost"});
    EXPECT_EQ(rig.ads.InterstitialCounter(), 0);
    rig.service->ready[AdFormat::Interstitial] = true;
    rig.now += 59;
    EXPECT_FALSE(rig.ads.CanShowInterstitial());
}

// The hub's own ads manager over a scripted service, the hub's other parts scripted as in the hub tests: the hub
// starts it in its first group with the shipped settings record, waits for the service's start-up report, and from
// then on dispatches its events every frame; a failed load's wait ends in the hub's reload, on the engine's clock.
TEST(AdsManager, TheHubStartsItWithTheSettingsRecordAndDrivesItEveryFrame) {
    test::HubFixture f;
    auto service = std::make_shared<ScriptedAdService>();
    auto reports = std::make_shared<Recorder>();
    const std::function<void(ZorvManager::Kit&)>& fixtureSetup = ZorvManager::kitSetup;
    const std::function<void(ZorvManager::Kit&)> fakes = fixtureSetup;
    ZorvManager::kitSetup = [&](ZorvManager::Kit& k) {
        fakes(k);
        f.ads = nullptr;
        k.ads = std::make_unique<AdsManager>();
        k.ads->SetEnvironment({nullptr, {}, {}, reports});
    };
    f.Make();
    f.hub->adService = service;
    f.Init();
    f.checker->Answer(true);
    f.Step();
    AdsManager& ads = f.hub->Ads();
    ASSERT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.Service(), service.get());
    const AdsManager::Settings& s = ads.GetSettings();
    EXPECT_EQ(s.mode, ZorvMode::Production);
    EXPECT_EQ(s.interstitialUnitId, "local-interstitial");
    EXPECT_EQ(s.rewardedUnitId, "local-rewarded");
    EXPECT_TRUE(s.bannerUnitId.empty());
    EXPECT_EQ(s.bannerPosition, BannerPosition::TopCenter);
    EXPECT_FALSE(s.sandboxIntestitialTesting);
    ASSERT_EQ(s.interstitialTimes.size(), 2u);
    EXPECT_EQ(ads.CurrentInterTimer(), 60);

    // Start-up waits for the service's report, which moves it to the second group.
    f.Step(5);
    EXPECT_EQ(f.hub->currentInitState, ZorvManager::InitState::SDKLoad1);
    ASSERT_TRUE(service->onInitialized);
    service->onInitialized();
    EXPECT_EQ(f.hub->currentInitState, ZorvManager::InitState::SDKLoad2);
    EXPECT_EQ(service->LoadsOf(AdFormat::Interstitial), 1);
    EXPECT_EQ(service->LoadsOf(AdFormat::Rewarded), 1);
    f.Step();
    EXPECT_TRUE(f.hub->IsInitialized());

    // A reward earned between frames is paid in the hub's next step.
    int paid = 0;
    service->ready[AdFormat::Rewarded] = true;
    ASSERT_TRUE(ads.ShowRewardedAd("free_Gift Box", [&] { ++paid; }));
    service->Displayed(AdFormat::Rewarded);
    service->Reward();
    EXPECT_EQ(paid, 0);
    f.Step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(reports->shown, std::vector<std::string>{"Rewarded:free_Gift Box"});

    // Back-off on the engine's clock: the reload comes 2 s after the failure, then 4 s after the next.
    service->LoadFailed(AdFormat::Interstitial);
    f.Step(114);
    EXPECT_EQ(service->LoadsOf(AdFormat::Interstitial), 1);
    f.Step(8);
    EXPECT_EQ(service->LoadsOf(AdFormat::Interstitial), 2);
    service->LoadFailed(AdFormat::Interstitial);
    f.Step(234);
    EXPECT_EQ(service->LoadsOf(AdFormat::Interstitial), 2);
    f.Step(8);
    EXPECT_EQ(service->LoadsOf(AdFormat::Interstitial), 3);
    EXPECT_EQ(ads.InterstitialRetryAttempt(), 2);
}

}  // namespace
}  // namespace quibb
