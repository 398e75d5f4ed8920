#pragma once
// The local stand-in for the ads mediation service: nothing is fetched or sent anywhere. An ad "loads" after a set
// delay and fills with a set chance; showing one hands a full-screen placeholder to a presenter (the game draws it).
// A rewarded placeholder counts down and earns its reward only when the countdown completes; closing it earlier
// earns nothing. Every event is queued and delivered by Tick on the thread that calls it (the main thread, once a
// frame), never from inside the call that caused it, as a real service's callbacks arrive between frames.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/AdService.h"

namespace quibb {

class LocalAdService : public AdService {
public:
    // How the stand-in behaves: no ad ever fills, every ad fills, or ads fill by chance and sometimes fail to show.
    enum class Behaviour { Never, Always, Flaky };

    struct Profile {
        Behaviour behaviour = Behaviour::Always;
        // Seconds from a load request to its answer.
        double loadDelaySeconds = 1.5;
        // The chance that a load fills (Flaky only; Always fills, Never does not).
        double fillRate = 0.5;
        // The chance that a loaded ad fails to show (Flaky only).
        double displayFailRate = 0.2;
        // The length of a rewarded placeholder's countdown.
        double rewardedSeconds = 5;
    };

    // Draws what the stand-in shows. Present covers the screen with the placeholder of one ad and returns false when
    // it cannot (the show then fails); Dismiss takes it away.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual bool Present(AdFormat format, std::string_view placement) = 0;
        virtual void Dismiss() = 0;
    };

    // "never", "always" or "flaky".
    static std::optional<Behaviour> ParseBehaviour(std::string_view text);
    static std::string_view BehaviourName(Behaviour behaviour);
    // The profile the settings ask for: "ads.behaviour", "ads.loadDelaySeconds", "ads.fillRate",
    // "ads.displayFailRate", "ads.rewardedSeconds"; values out of range keep the defaults.
    static Profile ProfileFromSettings();

    LocalAdService();
    explicit LocalAdService(Profile profile);

    void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
    // Replaces the chance draws (each a value in [0, 1)); empty restores the game's random source (Random), which
    // the flaky behaviour draws from.
    void SetRoll(std::function<double()> roll);

    // AdService.
    void Initialize(std::function<void()> onInitialized) override;
    // Nothing is collected or sold here, so the privacy flags change nothing.
    void SetHasUserConsent(bool /*consent*/) override {}
    void SetDoNotSell(bool /*doNotSell*/) override {}
    void SetEvents(AdFormat format, Events events) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, std::string_view placement) override;
    void CreateBanner(const std::string& unitId, BannerPosition position, const float rgba[4]) override;

    // Advances the stand-in to `now` (seconds of a monotonic clock): answers the loads that are due, runs the
    // rewarded countdown, then delivers the events queued before this call.
    void Tick(double now);

    // The placeholder on screen.
    bool IsShowing() const { return showing_.has_value(); }
    std::optional<AdFormat> ShowingFormat() const;
    // Whole seconds left of the rewarded countdown, rounded up; 0 once the reward is earned or with none showing.
    int RewardSecondsLeft() const;
    // How much of the rewarded countdown has run, from 0 to 1.
    double RewardProgress() const;
    bool RewardEarned() const { return showing_ && showing_->rewardEarned; }
    // The player closes the placeholder (its close button); a rewarded one closed before its countdown ends earns
    // nothing.
    void Close();

private:
    struct Unit {
        std::string unitId;
        bool loading = false;
        double answerAt = 0;
        bool ready = false;
        Events events;
    };
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double secondsLeft = 0;
        bool rewardEarned = false;
    };

    Unit& UnitOf(AdFormat format);
    const Unit& UnitOf(AdFormat format) const;
    const Unit* FindUnit(AdFormat format, const std::string& unitId) const;
    void Post(std::function<void()> event);
    double Roll();

    Profile profile_;
    Presenter* presenter_ = nullptr;
    std::function<double()> roll_;
    Unit interstitial_, rewarded_, banner_;
    std::optional<Showing> showing_;
    double now_ = 0;
    bool started_ = false;
    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
    // The memory Tick gathers the due events in, kept from tick to tick.
    std::vector<std::function<void()>> due_;
};

}  // namespace quibb
