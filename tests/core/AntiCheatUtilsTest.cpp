#include "core/AntiCheatUtils.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/base/RealTime.h"
#include "platform/engine/Engine.h"

namespace quibb {
namespace {

// Scripted probes: each answers (or not) by the time it is evaluated.
struct ScriptedNet {
    std::deque<bool> answers;
    int made = 0;
    AntiCheatUtils::ProbeFactory Factory() {
        return [this](const std::string&, int) {
            ++made;
            // The answer is taken when the probe is made, not when it is evaluated. Once the queue
            // is empty, further probes fail.
            bool ok = answers.empty() ? false : answers.front();
            if (!answers.empty()) answers.pop_front();
            struct P : AntiCheatUtils::Probe {
                bool ok;
                explicit P(bool o) : ok(o) {}
                bool IsDone() override { return ok; }
                int Time() override { return ok ? 12 : -1; }
            };
            return std::unique_ptr<AntiCheatUtils::Probe>(std::make_unique<P>(ok));
        };
    }
};

struct ConnectivityTest : ::testing::Test {
    // Real time, as fast as game time unless a test says otherwise.
    FakeRealTime realTime;
    double realPerFrame = 1.0 / 60;
    Engine engine;
    ScriptedNet net;
    AntiCheatUtils* checker = nullptr;

    void SetUp() override { AntiCheatUtils::IS_ONLINE = false; }
    // Creates the checker once the scripted answers are in place; its first probe starts at once.
    void Make(bool wifi = true) {
        engine.BeginSceneBuild();
        checker = &engine.SceneRoot().AddChild<Node>("AntiCheat").AddComponent<AntiCheatUtils>();
        checker->host = "127.0.0.1";
        checker->probeFactory = net.Factory();
        checker->hasWifiConnection = [wifi] { return wifi; };
        engine.EndSceneBuild();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            realTime.Advance(realPerFrame);
            engine.Step(1.0f / 60);
        }
    }
};

// Evaluations fall about 0.8 s apart, so each later Run covers one answer. The single miss is
// second in the queue; the two in a row are fourth and fifth.
TEST_F(ConnectivityTest, OneGoodProbeTurnsOnTwoMissesTurnOff) {
    net.answers = {true, false, true, false, false, true};
    Make();
    Run(0.7f);
    EXPECT_FALSE(AntiCheatUtils::IS_ONLINE) << "false until the first probe is evaluated";
    Run(0.2f);  // 0.9 s
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE);
    Run(0.8f);  // one miss between good probes leaves it on
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE);
    Run(0.8f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE);
    Run(0.8f);  // first miss
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE);
    Run(0.8f);  // second miss in a row
    EXPECT_FALSE(AntiCheatUtils::IS_ONLINE);
    Run(0.8f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE) << "the connection is back";
}

TEST_F(ConnectivityTest, NoNetworkPathMeansOfflineEvenWhenTheProbeAnswers) {
    net.answers = {true, true, true};
    Make(/*wifi=*/false);
    Run(2.5f);
    EXPECT_FALSE(AntiCheatUtils::IS_ONLINE);
}

TEST_F(ConnectivityTest, ASecondCheckerDestroysItselfAndTheFirstKeepsRunning) {
    net.answers = {true};
    Make();
    Node& second = engine.SceneRoot().AddChild<Node>("AntiCheat2");
    auto& copy = second.AddComponent<AntiCheatUtils>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(AntiCheatUtils::_instance, checker);
    Run(0.9f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE);
    // One probe was made at the start and the next after the first was evaluated.
    EXPECT_EQ(net.made, 2) << "only the first checker probes";
}

TEST_F(ConnectivityTest, ListenersHearEveryEvaluatedProbe) {
    std::vector<bool> heard;
    AntiCheatUtils::onInternetAvailable.push_back([&](bool on) { heard.push_back(on); });
    net.answers = {false, true};
    Make();
    Run(1.7f);
    // The listener list is static and its entry refers to the local vector, so it must be emptied
    // before the test returns.
    AntiCheatUtils::onInternetAvailable.clear();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A probe has the check's 0.8 s of real time to answer, also when game time runs far ahead (a headless run): one
// that answers within it counts, one that does not is a miss once that real time has passed.
TEST_F(ConnectivityTest, AProbeHasItsTimeInRealTimeWhateverPaceGameTimeKeeps) {
    std::vector<double> answerAfter = {0.5, 100, 100};
    Make();
    double started = 0;
    checker->probeFactory = [&](const std::string&, int) {
        started = realTime.Seconds();
        const double after = answerAfter.empty() ? 100 : answerAfter.front();
        if (!answerAfter.empty()) answerAfter.erase(answerAfter.begin());
        struct P : AntiCheatUtils::Probe {
            const FakeRealTime& clock;
            double at;
            P(const FakeRealTime& c, double a) : clock(c), at(a) {}
            bool IsDone() override { return clock.Seconds() >= at; }
            int Time() override { return 30; }
        };
        return std::unique_ptr<AntiCheatUtils::Probe>(std::make_unique<P>(realTime, started + after));
    };
    checker->CheckInternet();
    realPerFrame = 1.0 / 6000;  // game time a hundred times faster
    Run(0.9f);
    EXPECT_FALSE(AntiCheatUtils::IS_ONLINE) << "the probe still has real time left";
    realTime.Advance(0.5);
    Run(0.05f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE) << "answered half a second of real time in";
    // Two probes that never answer: each is a miss once 0.8 s of real time has passed.
    Run(0.9f);
    realTime.Advance(0.8);
    Run(0.05f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE) << "one miss";
    Run(0.9f);
    EXPECT_TRUE(AntiCheatUtils::IS_ONLINE) << "the second probe still has real time left";
    realTime.Advance(0.8);
    Run(0.05f);
    EXPECT_FALSE(AntiCheatUtils::IS_ONLINE);
}

}  // namespace
}  // namespace quibb
