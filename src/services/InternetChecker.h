#pragma once
// The internet-availability checker the hub listens to: a check on demand, a repeating mode and a completion event
// with the connected flag and the reachability. PingInternetChecker probes the configured address
// ("connectivity.host", "connectivity.port") with a Ping bounded to two seconds of real time, and in repeating mode
// checks again five seconds after each result.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Host.h"
#include "platform/engine/Scheduler.h"
#include "services/ZorvTypes.h"

namespace quibb {

class Ping;

class InternetChecker : public Host {
public:
    using Listener = std::function<void(bool connected, NetworkReachability reachability)>;
    ~InternetChecker() override = default;

    virtual void SetRepeating(bool on) { repeating = on; }
    bool Repeating() const { return repeating; }
    // Starts a check now (one already running is replaced).
    virtual void Refresh() = 0;
    // The one completion listener (the hub).
    Listener onCheckFinished;

protected:
    void Report(bool connected, NetworkReachability reachability) {
        if (onCheckFinished) onCheckFinished(connected, reachability);
    }
    bool repeating = false;
};

class PingInternetChecker : public InternetChecker {
public:
    static constexpr float kProbeTimeout = 2.0f;
    static constexpr float kRepeatEvery = 5.0f;

    PingInternetChecker();
    ~PingInternetChecker() override;
    void SetRepeating(bool on) override;
    void Refresh() override;

private:
    void Poll();
    std::string host_;
    int port_ = 53;
    std::unique_ptr<Ping> ping_;
    double started_ = 0;
    TaskHandle task_;
    TaskHandle repeat_;
};

}  // namespace quibb
