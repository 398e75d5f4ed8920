/*
 * Plays the part of an ad network inside the process, with simulated loads, failures and rewards.
 * Load only sets a time for the answer, Show hands a loaded ad to the presenter, and Close takes
 * it down. Handlers run inside Tick alone, which drains the queue filled by Post, settles due
 * loads and counts down the reward. Only the queue is under a mutex, so the other calls belong on
 * the thread that calls Tick.
 */
#include "platform/outside/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"

namespace quibb {

namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "";
}

// A setting from 0 to max; anything else keeps the fallback (the settings warn, naming the key).
double Bounded(std::string_view key, double fallback, double max) {
    return Settings::Shared().GetDouble(key, fallback, 0, max);
}

// Chances run from 0 to 1, delays up to ten minutes.
constexpr double kMaxChance = 1;
constexpr double kMaxSeconds = 600;

}  // namespace

// The match is exact, so "Always" with a capital gives nullopt.
std::optional<LocalAdService::Behaviour> LocalAdService::ParseBehaviour(std::string_view text) {
    if (text == "never") return Behaviour::Never;
    if (text == "always") return Behaviour::Always;
    if (text == "flaky") return Behaviour::Flaky;
    return std::nullopt;
}

std::string_view LocalAdService::BehaviourName(Behaviour behaviour) {
    switch (behaviour) {
        case Behaviour::Never:
            return "never";
        case Behaviour::Always:
            return "always";
        case Behaviour::Flaky:
            return "flaky";
    }
    return "";
}

LocalAdService::Profile LocalAdService::ProfileFromSettings() {
    Profile p;
    // The default's own name is the fallback, so an absent setting parses back to the default
    // without a warning.
    const std::string name = Settings::Shared().GetString("ads.behaviour", BehaviourName(p.behaviour));
    if (auto b = ParseBehaviour(name))
        p.behaviour = *b;
    else
        Log::Warning("ads.behaviour \"" + name + "\" is not never, always or flaky; ads behave as \"always\"");
    p.loadDelaySeconds = Bounded("ads.loadDelaySeconds", p.loadDelaySeconds, kMaxSeconds);
    p.fillRate = Bounded("ads.fillRate", p.fillRate, kMaxChance);
    p.displayFailRate = Bounded("ads.displayFailRate", p.displayFailRate, kMaxChance);
    p.rewardedSeconds = Bounded("ads.rewardedSeconds", p.rewardedSeconds, kMaxSeconds);
    return p;
}

LocalAdService::LocalAdService() : LocalAdService(Profile()) {}

LocalAdService::LocalAdService(Profile profile) : profile_(profile) {}

void LocalAdService::SetRoll(std::function<double()> roll) {
    roll_ = std::move(roll);
}

double LocalAdService::Roll() {
    if (roll_) return roll_();
    // The game's one random source, so that --seed repeats a run's ads too; a draw of 1 is kept below every chance.
    const double v = Random::Value01();
    // Chances are tested with "draw < chance": a draw of 1 would fail even a chance of 1, while
    // the next lower double passes it.
    return v < 1 ? v : std::nextafter(1.0, 0.0);
}

// Takes events from any thread and keeps their order; they run in a later Tick, never within the
// call that posts them.
void LocalAdService::Post(std::function<void()> event) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(event));
}

LocalAdService::Unit& LocalAdService::UnitOf(AdFormat format) {
    // The cast is sound because this overload runs on a non-const object; it keeps the choice of
    // unit in one switch.
    return const_cast<Unit&>(std::as_const(*this).UnitOf(format));
}

const LocalAdService::Unit& LocalAdService::UnitOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial_;
        case AdFormat::Rewarded:
            return rewarded_;
        case AdFormat::Banner:
            break;
    }
    return banner_;
}

// There is one unit per format, so an id matches only while it is the latest one given to Load or
// CreateBanner. An empty id never matches, not even a unit that has none yet.
const LocalAdService::Unit* LocalAdService::FindUnit(AdFormat format, const std::string& unitId) const {
    const Unit& u = UnitOf(format);
    return !unitId.empty() && u.unitId == unitId ? &u : nullptr;
}

void LocalAdService::Initialize(std::function<void()> onInitialized) {
    // A second call is ignored whole: its callback is dropped, not run.
    if (started_) return;
    started_ = true;
    Log::Info("[LocalAds]: ad stand-in started, ads behave as \"" + std::string(BehaviourName(profile_.behaviour)) +
              "\"");
    if (onInitialized) Post(std::move(onInitialized));
}

void LocalAdService::SetEvents(AdFormat format, Events events) {
    // Events look up their handler when they run, so one already queued goes to the handlers set
    // here.
    UnitOf(format).events = std::move(events);
}

void LocalAdService::Load(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner || unitId.empty()) return;
    Unit& u = UnitOf(format);
    // A new id takes over the format's only slot. A pending load or loaded ad of the old id is
    // dropped, and no event tells of it.
    if (u.unitId != unitId) {
        u.unitId = unitId;
        u.ready = false;
        u.loading = false;
    }
    // One load at a time per unit, and a loaded ad stays until it is shown.
    if (u.loading || u.ready) return;
    u.loading = true;
    // Counted from the last tick, not from the moment of the call: with now_ at 10 and a delay of
    // 2, the first tick at 12 or later answers.
    u.answerAt = now_ + profile_.loadDelaySeconds;
}

bool LocalAdService::IsReady(AdFormat format, const std::string& unitId) const {
    const Unit* u = FindUnit(format, unitId);
    return u && u->ready;
}

void LocalAdService::Show(AdFormat format, const std::string& unitId, std::string_view placement) {
    if (format == AdFormat::Banner) return;
    Unit& u = UnitOf(format);
    // The event may hold u by reference because the unit is a member of this service, as is the
    // queue; the id and the error are copied, since the caller's strings may be gone by then.
    auto fail = [this, &u, unitId](std::string error) {
        Log::Warning(std::string("[LocalAds]: ") + "show failed: " + error);
        Post([&u, unitId, error] {
            if (u.events.displayFailed) u.events.displayFailed(unitId, error);
        });
    };
    // These two refusals come before the ad is used up, so an ad refused because another is on
    // screen stays loaded.
    if (u.unitId != unitId || !u.ready) return fail("no ad loaded");
    if (showing_) return fail("another ad is on screen");
    // The loaded ad is used up by the attempt, shown or not.
    u.ready = false;
    // Only Flaky draws a number, so the other behaviours leave the shared random sequence
    // untouched.
    if (profile_.behaviour == Behaviour::Flaky && Roll() < profile_.displayFailRate) return fail("display error");
    if (!presenter_ || !presenter_->Present(format, placement)) return fail("nothing can draw the ad");
    // Set only after the presenter has accepted, so a refused ad never blocks the next Show. The
    // countdown is stored for both formats, but Tick runs it for rewarded ads alone.
    showing_ = Showing{format, unitId, profile_.rewardedSeconds, false};
    Post([&u, unitId] {
        if (u.events.displayed) u.events.displayed(unitId);
    });
    AdImpression impression{"Local", unitId, FormatName(format), std::string(placement), 0};
    Post([&u, impression] {
        if (u.events.revenuePaid) u.events.revenuePaid(impression);
    });
}

void LocalAdService::CreateBanner(const std::string& unitId, BannerPosition /*position*/, const float* /*rgba*/) {
    // The stand-in keeps the banner's unit; nothing in the game shows a banner.
    banner_.unitId = unitId;
}

void LocalAdService::Tick(double now) {
    // A clock that steps back counts as no time passed: from 5 to 3 the step is 0, and from 3 to 4
    // it is 1 again.
    const double step = now > now_ ? now - now_ : 0;
    now_ = now;
    // The events that were queued before this tick; whatever a handler queues waits for the next one. They are
    // gathered in the kept list's memory, so a tick with nothing due allocates nothing.
    std::vector<std::function<void()>> due;
    due.swap(due_);
    {
        // The lock ends with this block, before any handler runs, so a handler may itself call
        // Show, Close or Post.
        std::lock_guard lock(queueMutex_);
        for (auto& event : queue_) due.push_back(std::move(event));
        queue_.clear();
    }
    for (Unit* u : {&interstitial_, &rewarded_}) {
        if (!u->loading || u->answerAt > now) continue;
        u->loading = false;
        // Never fails every load, Always fills every load, and only Flaky compares a draw with the
        // fill rate.
        const bool fill = profile_.behaviour == Behaviour::Always ||
                          (profile_.behaviour == Behaviour::Flaky && Roll() < profile_.fillRate);
        // Copied because a handler run earlier in this tick may call Load with another id and
        // change the unit.
        const std::string unitId = u->unitId;
        if (fill) {
            // Set before the handlers run, so a loaded handler can call Show at once.
            u->ready = true;
            due.push_back([u, unitId] {
                if (u->events.loaded) u->events.loaded(unitId);
            });
        } else {
            due.push_back([u, unitId] {
                if (u->events.loadFailed) u->events.loadFailed(unitId, "No fill");
            });
        }
    }
    if (showing_ && showing_->format == AdFormat::Rewarded && !showing_->rewardEarned) {
        showing_->secondsLeft -= step;
        if (showing_->secondsLeft <= 0) {
            showing_->secondsLeft = 0;
            // Makes the reward fire once per showing. The event runs in this tick while Close
            // queues hidden for a later one, so the reward comes first; an ad closed before this
            // point earns none.
            showing_->rewardEarned = true;
            const std::string unitId = showing_->unitId;
            due.push_back([this, unitId] {
                if (rewarded_.events.rewardReceived) rewarded_.events.rewardReceived(unitId);
            });
        }
    }
    // Handlers add to queue_, not to this local list, so the loop's iterators stay valid.
    for (auto& event : due) event();
    due.clear();
    // Keeps the larger of the two buffers for the next tick; the list was cleared first, so no
    // event is carried over.
    if (due.capacity() > due_.capacity()) due_.swap(due);
}

std::optional<AdFormat> LocalAdService::ShowingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

int LocalAdService::RewardSecondsLeft() const {
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->rewardEarned) return 0;
    // Rounds up, so 2.3 seconds left reads 3; the small subtraction keeps a rounding error such as
    // 2.0000000001 from reading 3 as well.
    return static_cast<int>(std::ceil(showing_->secondsLeft - 1e-9));
}

double LocalAdService::RewardProgress() const {
    if (!showing_ || showing_->format != AdFormat::Rewarded) return 0;
    // A length of zero counts as finished, which also keeps the division below from dividing by
    // zero. With 10 seconds in all and 4 left the result is 0.6.
    if (showing_->rewardEarned || profile_.rewardedSeconds <= 0) return 1;
    return std::clamp(1 - showing_->secondsLeft / profile_.rewardedSeconds, 0.0, 1.0);
}

void LocalAdService::Close() {
    if (!showing_) return;
    Unit& u = UnitOf(showing_->format);
    const std::string unitId = showing_->unitId;
    // Cleared before Dismiss, so a Close called from within the presenter returns at once and
    // hidden is queued once. The id is copied above because this destroys it.
    showing_.reset();
    if (presenter_) presenter_->Dismiss();
    Post([&u, unitId] {
        if (u.events.hidden) u.events.hidden(unitId);
    });
}

}  // namespace quibb
