#pragma once
// The ads of the service kit: interstitials between screens and rewarded ads that pay the player for watching, over
// an ads mediation service (AdService). It sets up only the formats whose unit id is configured, reloads a failed
// load after 2, 4, 8, ... 64 seconds, paces interstitials by rows keyed by how many the player has seen, applies the
// game's ad policy (IAdsExtension), and counts shown interstitials and earned rewards across runs. The service's
// callbacks only set triggers; their effects run in OnUpdate, once a frame on the main thread. The hub owns one,
// starts it with the service settings record and calls its OnUpdate every frame.
#include <array>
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
#include "platform/outside/AdService.h"
#include "services/IAdsExtension.h"
#include "services/ZorvSdkIDs.h"
#include "services/ZorvTypes.h"

namespace quibb {

class AdsManager : public Host {
public:
    // The hub's mode.
    using Mode = ZorvMode;
    // One pacing row of the service settings record.
    using InterstialTimes = quibb::InterstialTimes;

    // What Init keeps: the hub's mode and the ads' values of the service settings record.
    struct Settings {
        Mode mode = Mode::Production;
        // Kept, never passed to the service.
        std::string mediationSdkKey;
        std::vector<InterstialTimes> interstitialTimes;
        // Empty: the format is not used.
        std::string interstitialUnitId;
        std::string rewardedUnitId;
        std::string bannerUnitId;
        BannerPosition bannerPosition = BannerPosition::TopCenter;
        std::array<float, 4> bannerBackgroundColor{0, 0, 0, 0};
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

    // The record's banner position (the service's positions in order); an unknown value is the first one.
    static BannerPosition BannerPositionOf(int32_t value);

    AdsManager() = default;
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Before Init.
    void SetEnvironment(Environment environment);
    // Only the mediation service, the rest of the environment as it is.
    void SetService(std::shared_ptr<AdService> service);
    AdService* Service() const { return env_.service.get(); }

    // Once; called by the hub in its first service group with the values of the service settings record.
    // initCallback runs when the service reports its start-up; the extension stays the caller's.
    virtual void Init(Mode mode, const std::string& sdkKey, const std::vector<InterstialTimes>& times,
                      const std::string& unitIDInterstital, const std::string& unitIDRewarded,
                      const std::string& unitIDBanner, int32_t bannerPos, std::array<float, 4> bannerBgColor,
                      bool sandboxIntestitialTesting, IAdsExtension* extension, std::function<void()> initCallback);
    virtual bool IsInitialized() const { return isInitialized_; }
    const Settings& GetSettings() const { return settings_; }

    bool IsRewardedReady() const;
    // Shows a rewarded ad when one is ready and returns whether one was; callbackAction runs (once, in the frame
    // after the reward is earned) when this show earns its reward.
    bool ShowRewardedAd(std::string_view placement, std::function<void()> callbackAction);
    // Shows an interstitial when the policy, the pacing and the service allow; callback runs when it closes.
    void ShowInterstitial(std::string_view placement, std::function<void()> callback = {});
    bool CanShowInterstitial();
    virtual void LoadRewardedAd();
    virtual void LoadInterstitial();
    // The per-frame dispatch of the service's events; the hub calls it every frame.
    virtual void OnUpdate();

    // Read for tests and logs.
    int32_t InterstitialCounter() const { return interstitalCounter_; }
    int32_t RewardedCounter() const { return rewardedCounter_; }
    int32_t CurrentInterTimer() const { return currentInterTimer_; }
    int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    double InterstitialTime() const { return interstitialTime_; }
    IAdsExtension* Extension() const { return extension_; }

protected:
    bool isInitialized_ = false;

private:
    void OnServiceInitialized();
    // The events interstitials and rewarded ads share: a load resets the retry count, a failed load is tried again
    // after its wait, a failed show loads the next ad, and so does a closed one after raising its trigger.
    AdService::Events FullScreenEvents(AdFormat format, const char* noun, std::atomic<int32_t>& retryAttempt,
                                       std::atomic<bool>& shown, std::atomic<bool>& closed);
    // The format's load (interstitial or rewarded).
    void Load(AdFormat format);
    void SetInterstitialTimer();
    void RestartPacingClock();
    double Now() const;
    void After(float seconds, std::function<void()> action);
    void StoreCounter(const char* key, int32_t value);
    Reports& GetReports();

    Environment env_;
    Settings settings_;
    IAdsExtension* extension_ = nullptr;
    std::function<void()> initCallback_;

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
