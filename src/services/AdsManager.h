#pragma once
// The ads of the service kit: interstitials between screens and rewarded ads that pay the player for watching, over
// an ads mediation service (AdService). It sets up only the formats whose unit id is configured, reloads a failed
// load after 2, 4, 8, ... 64 seconds, paces interstitials by rows keyed by how many the player has seen, applies the
// game's ad policy (IAdsExtension), and counts shown interstitials and earned rewards across runs. The service's
// callbacks only set triggers; their effects run in OnUpdate, once a frame on the main thread. The hub owns one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Host.h"
#include "platform/services/AdService.h"
#include "services/IAdsExtension.h"

namespace quibb {

class AdsManager : public Host {
public:
    // The hub's mode.
    enum class Mode { Test = 0, Production = 1 };

    // One pacing row: from interstitial count counts.x (inclusive) to counts.y (exclusive; -1 for no end), `time`
    // seconds must pass on the pacing clock before the next interstitial.
    struct InterstialTimes {
        struct Counts {
            int32_t x = 0;
            int32_t y = -1;
        } counts;
        int32_t time = 0;
    };

    // What the ads read from the service settings record. The defaults are the local stand-in's units.
    struct Settings {
        Mode mode = Mode::Production;
        std::string mediationSdkKey;
        std::vector<InterstialTimes> interstitialTimes{{{0, 3}, 60}, {{3, -1}, 120}};
        std::string interstitialUnitId = "local-interstitial";
        std::string rewardedUnitId = "local-rewarded";
        std::string bannerUnitId;
        BannerPosition bannerPosition = BannerPosition::TopCenter;
        float bannerBackgroundColor[4] = {0, 0, 0, 0};
        // In Test mode: interstitials ignore the policy and the pacing.
        bool sandboxIntestitialTesting = false;
    };

    // Where shown ads, reward milestones and ad revenue are reported (analytics, attribution, analytics back end).
    class Reports {
    public:
        virtual ~Reports() = default;
        // The "Ads" event: type "Rewarded" or "Interstitial", and the placement.
        virtual void AdShown(std::string_view type, std::string_view placement);
        // The attribution milestone of the rewards earned so far (sent for 1, 5, 10, 20 and 50 only).
        virtual void RewardMilestone(int32_t count);
        // Revenue: to the attribution service, then to the analytics back end.
        virtual void AdRevenue(const AdImpression& impression);
    };

    // What the ads manager stands on; tests replace any of it.
    struct Environment {
        // The mediation service; none: no format is set up and start-up is reported at once.
        std::shared_ptr<AdService> service;
        // A monotonic clock in seconds; empty: the engine's game time.
        std::function<double()> clock;
        // Runs an action after some seconds; empty: the engine's scheduler, owned by the ads manager.
        std::function<void(float seconds, std::function<void()> action)> after;
        // Empty: the game's analytics and attribution.
        std::shared_ptr<Reports> reports;
    };

    static constexpr const char* KEY_INTER_COUNTER = "ads_ingrcntrer";
    static constexpr const char* KEY_REWARDED_COUNTER = "ads_rewarcntr";
    static constexpr int32_t kAdditionalConsentProvider = 89;

    // The wait before reload attempt n (n >= 1): 2^min(6, n) seconds.
    static int32_t RetryDelaySeconds(int32_t attempt);
    // Counts of earned rewards that are attribution milestones.
    static bool IsRewardMilestone(int32_t count);

    AdsManager() = default;
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Before Init.
    void SetEnvironment(Environment environment);
    AdService* Service() const { return env_.service.get(); }

    // Once; called by the hub. initCallback runs when the service reports its start-up.
    void Init(const Settings& settings, std::shared_ptr<IAdsExtension> extension, std::function<void()> initCallback);
    bool IsInitialized() const { return isInitialized_; }

    bool IsRewardedReady() const;
    // Shows a rewarded ad when one is ready and returns whether one was; callbackAction runs (once, in the frame
    // after the reward is earned) when this show earns its reward.
    bool ShowRewardedAd(std::string_view placement, std::function<void()> callbackAction);
    // Shows an interstitial when the policy, the pacing and the service allow; callback runs when it closes.
    void ShowInterstitial(std::string_view placement, std::function<void()> callback = {});
    bool CanShowInterstitial();
    void LoadRewardedAd();
    void LoadInterstitial();
    // The per-frame dispatch of the service's events; the hub calls it every frame.
    void OnUpdate();

    // Read for tests and logs.
    int32_t InterstitialCounter() const { return interstitalCounter_; }
    int32_t RewardedCounter() const { return rewardedCounter_; }
    int32_t CurrentInterTimer() const { return currentInterTimer_; }
    int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    double InterstitialTime() const { return interstitialTime_; }
    IAdsExtension* Extension() const { return extension_.get(); }

private:
    void OnServiceInitialized();
    void SetInterstitialTimer();
    void RestartPacingClock();
    double Now() const;
    void After(float seconds, std::function<void()> action);
    void StoreCounter(const char* key, int32_t value);
    Reports& GetReports();

    Environment env_;
    Settings settings_;
    std::shared_ptr<IAdsExtension> extension_;
    std::function<void()> initCallback_;
    bool isInitialized_ = false;

    double interstitialStartTimestamp_ = 0;
    double interstitialTime_ = 0;
    int32_t interstitalCounter_ = 0;
    int32_t rewardedCounter_ = 0;
    int32_t currentInterTimer_ = 0;
    std::atomic<int32_t> interstitialRetryAttempt_{0};
    std::atomic<int32_t> rewardedRetryAttempt_{0};

    std::atomic<bool> triggerInterShown_{false}, triggerInterClosed_{false}, triggerRewardedShown_{false},
        triggerRewardedAdRecievedReward_{false}, triggerRewaredAdClosed_{false};

    std::function<void()> callbackInterstital_;
    // The reward action of the show ShowRewardedAd started last; paid once, then cleared.
    std::function<void()> callbackRewarded_;
    bool rewardArmed_ = false;
};

// One ad network's data-processing setting; the local stand-in has no such network, so the list is only kept.
class AdNetworkDataOptions {
public:
    static void SetDataProcessingOptions(std::vector<std::string> options);
    static const std::vector<std::string>& DataProcessingOptions() { return options_; }

private:
    static inline GameStatic<std::vector<std::string>> options_{"AdNetworkDataOptions::options_"};
};

}  // namespace quibb
