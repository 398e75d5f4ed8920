/*
 * Drives the local ad service on a hand-fed clock and compares the events it reports with expected
 * lists. Tick receives a running time in seconds, not a step, and it also delivers queued
 * callbacks, so a check on events comes after a tick. A typical pass loads, ticks past the delay,
 * shows, ticks again and takes the log, while a fake presenter stands in for the screen. Settings
 * and the random source are shared across tests, so the tests that use them set their state first.
 */
#include "platform/outside/LocalAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

struct FakePresenter : LocalAdService::Presenter {
    bool accept = true;
    std::vector<std::string> log;
    bool Present(AdFormat format, std::string_view placement) override {
        // Logged before the answer is given, so a refused ad leaves an entry too. The placement is
        // a string_view and needs the conversion before it can be joined to the prefix.
        log.push_back((format == AdFormat::Rewarded ? "rewarded:" : "interstitial:") + std::string(placement));
        return accept;
    }
    void Dismiss() override { log.push_back("dismiss"); }
};

// The stand-in with every event of both formats written to one log.
struct StandIn {
    // Declared first, so it is built before the service and destroyed after it.
    test::QuietLog quiet;
    LocalAdService ads;
    FakePresenter presenter;
    std::vector<std::string> events;

    // The callbacks capture this, so a StandIn must stay where it was built: a copy or a move
    // would leave them writing to the old object.
    explicit StandIn(LocalAdService::Profile p) : ads(p) {
        ads.SetPresenter(&presenter);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            // Captured by value below, because this string ends with its loop pass while the
            // callbacks live on.
            const std::string n = f == AdFormat::Rewarded ? "R." : "I.";
            AdService::Events e;
            e.loaded = [this, n](const std::string&) { events.push_back(n + "loaded"); };
            e.loadFailed = [this, n](const std::string&, const std::string&) { events.push_back(n + "loadFailed"); };
            e.displayed = [this, n](const std::string&) { events.push_back(n + "displayed"); };
            e.displayFailed = [this, n](const std::string&, const std::string&) {
                events.push_back(n + "displayFailed");
            };
            e.hidden = [this, n](const std::string&) { events.push_back(n + "hidden"); };
            e.rewardReceived = [this, n](const std::string&) { events.push_back(n + "reward"); };
            ads.SetEvents(f, std::move(e));
        }
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

LocalAdService::Profile Always(double delay = 2, double rewarded = 5) {
    LocalAdService::Profile p;
    p.behaviour = LocalAdService::Behaviour::Always;
    p.loadDelaySeconds = delay;
    p.rewardedSeconds = rewarded;
    return p;
}

// Loads answer after the load delay, every event waits for a tick, and a rewarded placeholder earns its reward only
// when its countdown completes.
TEST(LocalAdService, LoadsAfterTheDelayAndPaysARewardedAdOnlyWhenItsCountdownCompletes) {
    StandIn s(Always(2, 5));
    bool started = false;
    s.ads.Initialize([&] { started = true; });
    EXPECT_FALSE(started);
    // Even a tick at time zero delivers the pending start callback; time need not advance.
    s.ads.Tick(0);
    EXPECT_TRUE(started);

    s.ads.Load(AdFormat::Rewarded, "r");
    // Asked for at time 0 with a delay of 2, the ad is still missing at 1.9 and ready at exactly
    // 2.0.
    s.ads.Tick(1.9);
    EXPECT_FALSE(s.ads.IsReady(AdFormat::Rewarded, "r"));
    s.ads.Tick(2.0);
    EXPECT_TRUE(s.ads.IsReady(AdFormat::Rewarded, "r"));
    EXPECT_FALSE(s.ads.IsReady(AdFormat::Rewarded, "other"));
    EXPECT_EQ(s.Take(), std::vector<std::string>{"R.loaded"});

    // Show takes effect at once on the state and the presenter: the ad is up and no longer ready.
    // Only the event waits for the next tick.
    s.ads.Show(AdFormat::Rewarded, "r", "free_Gift Box");
    EXPECT_TRUE(s.ads.IsShowing());
    EXPECT_FALSE(s.ads.IsReady(AdFormat::Rewarded, "r"));
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.presenter.log, std::vector<std::string>{"rewarded:free_Gift Box"});
    s.ads.Tick(2.0);
    EXPECT_EQ(s.Take(), std::vector<std::string>{"R.displayed"});
    EXPECT_EQ(s.ads.RewardSecondsLeft(), 5);
    // Shown at 2.0 for 5 seconds, the countdown ends at 7.0. Half a second remains here and reads
    // as 1, so the seconds are rounded up.
    s.ads.Tick(6.5);
    EXPECT_EQ(s.ads.RewardSecondsLeft(), 1);
    EXPECT_TRUE(s.Take().empty());
    s.ads.Tick(7.0);
    EXPECT_TRUE(s.ads.RewardEarned());
    EXPECT_EQ(s.Take(), std::vector<std::string>{"R.reward"});
    // The reward is paid once, and the finished ad stays up until Close.
    s.ads.Tick(9.0);
    EXPECT_TRUE(s.Take().empty());
    s.ads.Close();
    EXPECT_FALSE(s.ads.IsShowing());
    s.ads.Tick(9.1);
    EXPECT_EQ(s.Take(), std::vector<std::string>{"R.hidden"});
    EXPECT_EQ(s.presenter.log.back(), "dismiss");

    // Closed before the end: hidden, never rewarded.
    s.ads.Load(AdFormat::Rewarded, "r");
    // The clock stood at 9.1 when this load was asked for, so the delay of 2 ends at 11.1.
    s.ads.Tick(11.1);
    s.ads.Show(AdFormat::Rewarded, "r", "dailyTask");
    s.ads.Tick(14);
    s.ads.Close();
    // The countdown would have ended at 16.1; ticking well past that shows that closing at 14
    // cancelled the reward.
    s.ads.Tick(30);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"R.loaded", "R.displayed", "R.hidden"}));
}

TEST(LocalAdService, BehavioursDecideFillAndDisplay) {
    struct Case {
        LocalAdService::Behaviour behaviour;
        double roll;
        std::vector<std::string> events;
    };
    using B = LocalAdService::Behaviour;
    // Never fails even on a roll of 0.0, and Always fills on 0.99 despite the rate of 0.5. For
    // Flaky, 0.4 is below both rates, so the ad fills and then fails to display; 0.6 misses the
    // fill, and the show fails with nothing loaded.
    for (const Case& c :
         {Case{B::Never, 0.0, {"I.loadFailed", "I.displayFailed"}}, Case{B::Always, 0.99, {"I.loaded", "I.displayed"}},
          Case{B::Flaky, 0.4, {"I.loaded", "I.displayFailed"}},
          Case{B::Flaky, 0.6, {"I.loadFailed", "I.displayFailed"}}}) {
        SCOPED_TRACE(LocalAdService::BehaviourName(c.behaviour));
        LocalAdService::Profile p = Always(1);
        p.behaviour = c.behaviour;
        p.fillRate = 0.5;
        p.displayFailRate = 0.5;
        StandIn s(p);
        s.ads.SetRoll([&] { return c.roll; });
        s.ads.Load(AdFormat::Interstitial, "i");
        s.ads.Tick(1);
        s.ads.Show(AdFormat::Interstitial, "i", "menu");
        s.ads.Tick(2);
        EXPECT_EQ(s.Take(), c.events);
    }

    // Nothing to draw the ad, or another one up: the show fails and the loaded ad is used up.
    StandIn s(Always(0));
    s.presenter.accept = false;
    s.ads.Load(AdFormat::Interstitial, "i");
    s.ads.Tick(0);
    s.ads.Show(AdFormat::Interstitial, "i", "menu");
    // No tick separates the two shows, yet each reports its own failure.
    s.ads.Show(AdFormat::Interstitial, "i", "menu");
    s.ads.Tick(1);
    EXPECT_EQ(s.Take(), (std::vector<std::string>{"I.loaded", "I.displayFailed", "I.displayFailed"}));
    EXPECT_FALSE(s.ads.IsShowing());
}

// The flaky stand-in draws its chances from the game's one random source, so a seeded run (--seed) repeats its ads.
TEST(LocalAdService, FlakyChancesComeFromTheGamesSeededRandomNumbers) {
    LocalAdService::Profile p = Always(1);
    p.behaviour = LocalAdService::Behaviour::Flaky;
    p.fillRate = 0.5;
    p.displayFailRate = 0.5;
    {
        StandIn s(p);
        // Numbers are used in order, one per decision, and a chance comes true when its number is
        // below the rate of 0.5.
        Random::Script({0.7, 0.3, 0.2});
        s.ads.Load(AdFormat::Interstitial, "i");
        s.ads.Tick(1);  // 0.7: no fill
        s.ads.Load(AdFormat::Interstitial, "i");
        s.ads.Tick(2);  // 0.3: filled
        s.ads.Show(AdFormat::Interstitial, "i", "menu");
        s.ads.Tick(3);  // 0.2: the show fails
        EXPECT_EQ(s.Take(), (std::vector<std::string>{"I.loadFailed", "I.loaded", "I.displayFailed"}));
        // A number left over would mean that a load or the show made its decision without drawing.
        EXPECT_EQ(Random::ScriptedLeft(), 0u);
    }
    auto seededRun = [&p] {
        // Seeding inside the lambda restarts the sequence for each run; seeded once outside, the
        // second run would continue where the first stopped.
        Random::Seed(42);
        StandIn s(p);
        for (int i = 0; i < 32; ++i) {
            s.ads.Load(AdFormat::Rewarded, "r");
            // With a delay of 1, a load asked for at time i is due at i + 1, before the next pass
            // asks again.
            s.ads.Tick(i + 1.0);
        }
        return s.Take();
    };
    EXPECT_EQ(seededRun(), seededRun());
}

TEST(LocalAdService, TheSettingsChooseTheProfile) {
    test::QuietLog quiet;
    Settings::Shared().Clear();
    EXPECT_EQ(LocalAdService::ProfileFromSettings().behaviour, LocalAdService::Behaviour::Always);
    Settings::Shared().Set("ads.behaviour", "flaky");
    Settings::Shared().Set("ads.loadDelaySeconds", "3");
    Settings::Shared().Set("ads.fillRate", "2");
    const LocalAdService::Profile p = LocalAdService::ProfileFromSettings();
    EXPECT_EQ(p.behaviour, LocalAdService::Behaviour::Flaky);
    EXPECT_EQ(p.loadDelaySeconds, 3);
    EXPECT_EQ(p.fillRate, 0.5);  // out of range: the default
    // An unknown word falls back to the default and does not keep the earlier flaky.
    Settings::Shared().Set("ads.behaviour", "sometimes");
    EXPECT_EQ(LocalAdService::ProfileFromSettings().behaviour, LocalAdService::Behaviour::Always);
    for (const char* name : {"never", "always", "flaky"})
        EXPECT_EQ(LocalAdService::BehaviourName(*LocalAdService::ParseBehaviour(name)), name);
    // Names match by exact case, and a word that doesn't match gives an empty result.
    EXPECT_FALSE(LocalAdService::ParseBehaviour("Always"));
    // Settings outlive this test, so the values set here are removed for the ones that follow.
    Settings::Shared().Clear();
}

}  // namespace
}  // namespace quibb
