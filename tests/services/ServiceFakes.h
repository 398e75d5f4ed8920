#pragma once
// Scripted stand-ins for the parts the service hub owns, and a fixture that makes a hub over them on a bare engine.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameStatic.h"
#include "platform/base/RealTime.h"
#include "platform/engine/Engine.h"
#include "services/ZorvManager.h"
#include "support/QuietLog.h"

namespace quibb::test {

// Results come only when the test gives them.
struct FakeChecker : InternetChecker {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
    void Answer(bool connected) {
        Report(connected,
               connected ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    }
};

// Answers at once when `autoAnswer`, else keeps the callbacks for the test to answer.
struct FakeCloud : CloudServices {
    // Applies to all three requests below. Turn it off before the request is made; each one then
    // waits for its matching Answer call.
    bool autoAnswer = true;
    bool initOk = true, signInOk = true, signedIn = false;
    CoreState state = CoreState::Uninitialized;
    int inits = 0, signIns = 0, fetches = 0;
    Done pendingInit, pendingSignIn;
    ConfigAnswer pendingFetch;
    nlohmann::json config = nlohmann::json::object();

    CoreState State() const override { return state; }
    // The state becomes Initializing before any answer. The caller's callback is wrapped so that
    // the state already holds the outcome when the callback runs; a failure puts it back to
    // Uninitialized, which allows another attempt.
    void Initialize(const std::string&, Done done) override {
        ++inits;
        state = CoreState::Initializing;
        pendingInit = [this, done](bool ok, const std::string& e) {
            state = ok ? CoreState::Initialized : CoreState::Uninitialized;
            done(ok, e);
        };
        if (autoAnswer) AnswerInit();
    }
    bool IsSignedIn() const override { return signedIn; }
    void SignInAnonymously(Done done) override {
        ++signIns;
        pendingSignIn = [this, done](bool ok, const std::string& e) {
            signedIn = ok;
            done(ok, e);
        };
        if (autoAnswer) AnswerSignIn();
    }
    void FetchConfigs(ConfigAnswer answer) override {
        ++fetches;
        pendingFetch = std::move(answer);
        if (autoAnswer) AnswerFetch();
    }
    // The result flag is read when the answer is given, not when the request was made, so a test
    // may change initOk while the request is pending.
    void AnswerInit() { Take(pendingInit)(initOk, initOk ? "" : "core failed"); }
    void AnswerSignIn() { Take(pendingSignIn)(signInOk, signInOk ? "" : "sign-in refused"); }
    // There is no failure switch here: the answer is reported as Remote with whatever config holds
    // at that moment.
    void AnswerFetch() { Take(pendingFetch)(ConfigOrigin::Remote, config); }
    // Empties the slot before the callback runs. A callback that makes the same request again
    // stores a new pending entry, which would be lost if the slot were cleared after the call.
    template <class F>
    static F Take(F& f) {
        F out = std::move(f);
        f = nullptr;
        return out;
    }
};

// Reports its start-up inside Init when `sync`, else when the test calls Report().
struct FakeAds : AdsManager {
    bool sync = true;
    int updates = 0;
    std::function<void()> callback;
    std::vector<ZorvManager::InitState> statesSeen;
    // Only the callback is used; the other arguments are ignored. The hub's state is recorded here
    // and once more after each report, so a synchronous start leaves two entries: the state on
    // entry and the state after the callback.
    void Init(ZorvMode, const std::string&, const std::vector<InterstialTimes>&, const std::string&, const std::string&,
              const std::string&, int32_t, std::array<float, 4>, bool, IAdsExtension*,
              std::function<void()> initCallback) override {
        isInitialized_ = true;
        callback = std::move(initCallback);
        statesSeen.push_back(ZorvManager::I()->currentInitState);
        if (sync) Report();
    }
    // The callback is kept after use, so calling this twice reports twice.
    void Report() {
        if (callback) callback();
        statesSeen.push_back(ZorvManager::I()->currentInitState);
    }
    void OnUpdate() override { ++updates; }
};

// The dependency check answers only when the test says so (or at once when `endAtOnce`).
struct FakeBackend : AnalyticsBackend {
    bool endAtOnce = true;
    std::function<void(DependencyStatus)> pending;
    void CheckDependencies(std::function<void(DependencyStatus)> done) override {
        pending = std::move(done);
        if (endAtOnce) End();
    }
    void End(DependencyStatus status = DependencyStatus::Available) {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(status);
    }
    void LogEvent(std::string_view, const std::vector<Param>&) override {}
};

// This build's back end with its check run on a worker thread of its own, answered from there; it waits for the
// worker when it goes.
struct WorkerBackend : LocalAnalyticsBackend {
    std::function<DependencyStatus()> check;
    std::thread worker;
    ~WorkerBackend() override {
        if (worker.joinable()) worker.join();
    }
    void CheckDependencies(std::function<void(DependencyStatus)> done) override {
        if (worker.joinable()) worker.join();
        worker = std::thread([c = check, done = std::move(done)] { done(c()); });
    }
};

// The analytics start answers only when `answers`.
struct FakeAnalytics : AnalyticsManager {
    bool answers = true;
    // When answers is false the base Init is not run at all, so the hub sees a start that never
    // reports back.
    void Init(const std::string& id, const std::string& ios) override {
        if (answers) AnalyticsManager::Init(id, ios);
    }
};

// A time check that ends only when the test ends it (or at once with `state` when `endAtOnce`).
struct FakeTime : TimeManager {
    bool endAtOnce = true;
    int checks = 0;
    DeviceTimeState answer = DeviceTimeState::Valid;
    std::vector<Callback> waiting;
    // Every call counts as a check, even one made while another is waiting. With endAtOnce the
    // callback runs before this returns.
    void ValidateTime(Callback cb = {}) override {
        ++checks;
        deviceTimeState = DeviceTimeState::Validating;
        if (cb) waiting.push_back(std::move(cb));
        if (endAtOnce) End();
    }
    // Judged by the waiting callbacks alone: a check started without one leaves the state at
    // Validating but does not count as checking.
    bool IsChecking() const override { return !waiting.empty(); }
    void End() {
        // The verdict is set before the callbacks run. The list is moved out first, so a callback
        // that calls ValidateTime again adds to a fresh list and does not disturb the loop.
        deviceTimeState = answer;
        auto w = std::move(waiting);
        waiting.clear();
        for (auto& c : w) c(deviceTimeState);
    }
};

struct HubFixture {
    QuietLog quiet;
    // Real time, advanced by realPerFrame at each step (as fast as game time unless a test says otherwise).
    FakeRealTime realTime;
    double realPerFrame = 1.0 / 60;
    Engine engine;
    FakeChecker* checker = nullptr;
    FakeCloud* cloud = nullptr;
    FakeAds* ads = nullptr;
    FakeBackend* backend = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeTime* time = nullptr;
    ZorvManager* hub = nullptr;
    std::vector<RemoteConfigObject> objects;
    std::vector<GameNotification> reminders;

    HubFixture() {
        ZorvManager::kitSetup = [this](ZorvManager::Kit& k) {
            checker = Put<FakeChecker>(k.checker);
            cloud = Put<FakeCloud>(k.cloud);
            ads = Put<FakeAds>(k.ads);
            auto fakeBackend = std::make_shared<FakeBackend>();
            backend = fakeBackend.get();
            k.backend->SetService(std::move(fakeBackend));
            analytics = Put<FakeAnalytics>(k.analytics);
            time = Put<FakeTime>(k.time);
        };
    }
    ~HubFixture() { GameStatics::ResetAll(); }
    template <class Fake, class Base>
    static Fake* Put(std::unique_ptr<Base>& slot) {
        auto f = std::make_unique<Fake>();
        Fake* raw = f.get();
        slot = std::move(f);
        return raw;
    }
    void Make() {
        engine.BeginSceneBuild();
        hub = &engine.SceneRoot().AddChild<Node>("ZorvManager").AddComponent<ZorvManager>();
        engine.EndSceneBuild();
    }
    void Init(ZorvLogLevel level = ZorvLogLevel::Error) {
        hub->Init(ZorvMode::Production, level, nullptr, &objects, "default_ch", &reminders);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            realTime.Advance(realPerFrame);
            engine.Step(1.0f / 60);
        }
    }
};

}  // namespace quibb::test
