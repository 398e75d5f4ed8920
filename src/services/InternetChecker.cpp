/*
 * Runs one connectivity probe at a time: Refresh sends a ping and has Poll look at it every frame
 * until it is answered or times out, and Poll reports the outcome and, in repeating mode, books
 * the next Refresh.
 */
#include "services/InternetChecker.h"

#include "platform/base/RealTime.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "platform/net/Ping.h"

namespace quibb {

PingInternetChecker::PingInternetChecker() {
    host_ = Settings::Shared().GetString("connectivity.host", "");
    port_ = Settings::Shared().GetInt("connectivity.port", port_, 1, 65535);
}

PingInternetChecker::~PingInternetChecker() {
    task_.Cancel();
    repeat_.Cancel();
}

void PingInternetChecker::SetRepeating(bool on) {
    const bool was = repeating;
    InternetChecker::SetRepeating(on);
    if (!on) repeat_.Cancel();
    // A probe still running books its successor when it ends, so a timer is started here only when
    // neither is pending; otherwise two chains of checks would run.
    if (on && !was && !task_.IsRunning() && !repeat_.IsRunning())
        repeat_ = Engine::Get().GetScheduler().After(*this, kRepeatEvery, [this] { Refresh(); });
}

void PingInternetChecker::Refresh() {
    task_.Cancel();
    repeat_.Cancel();
    ping_ = std::make_unique<Ping>(host_, port_);
    started_ = RealTime::Seconds();
    task_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        Poll();
        return ping_ != nullptr;
    });
}

void PingInternetChecker::Poll() {
    if (!ping_) return;
    const bool done = ping_->IsDone();
    // At 1.9 seconds an unanswered ping is left running; from 2.0 on it counts as no answer.
    if (!done && RealTime::Seconds() - started_ < kProbeTimeout) return;
    const bool answered = done && ping_->Time() != -1;
    ping_.reset();
    NetworkReachability reach = NetworkReachability::NotReachable;
    if (Reachability::ViaLocalNetwork())
        reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (Reachability::ViaCarrier())
        reach = NetworkReachability::ReachableViaCarrierDataNetwork;
    const bool connected = answered && reach != NetworkReachability::NotReachable;
    // Booked before the report, so a listener that switches repeating off or calls Refresh cancels
    // this timer.
    if (repeating) repeat_ = Engine::Get().GetScheduler().After(*this, kRepeatEvery, [this] { Refresh(); });
    Report(connected, reach);
}

}  // namespace quibb
