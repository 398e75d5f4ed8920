#include "core/AntiCheatUtils.h"

#include <optional>
#include <string>

#include "platform/base/RealTime.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/net/Ping.h"

namespace quibb {

namespace {
// Made once and started over for every check, so the checks every 0.8 s allocate nothing.
class PingProbe : public AntiCheatUtils::Probe {
public:
    PingProbe(const std::string& host, int port) : host_(host), port_(port) { ping_.emplace(host_, port_); }
    bool IsDone() override { return ping_->IsDone(); }
    int Time() override { return ping_->Time(); }
    bool Restart() override {
        ping_.reset();
        ping_.emplace(host_, port_);
        return true;
    }

private:
    std::string host_;
    int port_;
    std::optional<Ping> ping_;
};
}  // namespace

void AntiCheatUtils::Awake() {
    if (_instance && _instance != this && _instance->IsAlive()) {
        GetNode().Destroy();
        return;
    }
    Engine::Get().DontDestroyOnLoad(GetNode());
    _instance = this;
    if (host.empty()) host = Settings::Shared().GetString("connectivity.host", "");
    port = Settings::Shared().GetInt("connectivity.port", port, 1, 65535);
    if (!probeFactory) probeFactory = [](const std::string& h, int p) { return std::make_unique<PingProbe>(h, p); };
    if (checkInternet) CheckInternet();
}

void AntiCheatUtils::OnDestroy() {
    loop_.Cancel();
    // A duplicate that Awake destroyed must not clear the pointer to the instance that stays.
    if (_instance == this) _instance = nullptr;
}

bool AntiCheatUtils::HasWifiConnection() const {
    return hasWifiConnection ? hasWifiConnection() : Reachability::ViaLocalNetwork();
}

bool AntiCheatUtils::HasCarrierConnection() const {
    return hasCarrierConnection ? hasCarrierConnection() : Reachability::ViaCarrier();
}

void AntiCheatUtils::CheckInternet() {
    // Drops the pending evaluation first, so that a second call restarts the loop instead of
    // running two side by side.
    loop_.Cancel();
    probe_.reset();
    StartProbe();
}

void AntiCheatUtils::StartProbe() {
    if (!checkInternet) return;
    // The probe of the last check starts over where it can.
    if (!probe_ || !probe_->Restart()) probe_ = probeFactory(host, port);
    probeStart_ = RealTime::Seconds();
    loop_ = Engine::Get().GetScheduler().After(*this, delayBetweenChecks, [this] { AwaitProbe(); });
}

void AntiCheatUtils::AwaitProbe() {
    // The probe has delayBetweenChecks of real time to answer: when game time runs ahead of real time (a headless
    // run), a probe still out is polled each frame until that much real time has passed.
    if (probe_ && !probe_->IsDone() && RealTime::Seconds() - probeStart_ < delayBetweenChecks) {
        loop_ = Engine::Get().GetScheduler().AfterFrames(*this, 1, [this] { AwaitProbe(); });
        return;
    }
    EvaluateProbe();
}

void AntiCheatUtils::EvaluateProbe() {
    // Only an answer that is in by now counts; a late one is a miss.
    const bool answered = probe_ && probe_->IsDone() && probe_->Time() != -1;
    if (answered && (HasCarrierConnection() || HasWifiConnection())) {
        failCounter = 0;
        IS_ONLINE = true;
    } else {
        ++failCounter;
    }
    if (failCounter >= 2) IS_ONLINE = false;
    std::vector<NetworkAvailabilityChange> listeners = onInternetAvailable;
    for (auto& l : listeners)
        if (l) l(IS_ONLINE);
    StartProbe();
}

}  // namespace quibb
