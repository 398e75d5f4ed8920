#pragma once
// The game-analytics service of the kit: custom events with named parameters, tutorial progress, level-ups and
// spending of in-game currency, told to an AnalyticsService (this build's: the analytics log of the data folder);
// nothing is sent until Init has started the service with a non-empty app id. Owned by the service hub; the game
// reaches it through AnalyticsEvents.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/AnalyticsService.h"

namespace quibb {

class AnalyticsManager {
public:
    static constexpr const char* CUSTOM_EVNT_ADS = "Ads";
    // The name the hub starts the local analytics log under when the settings record names no app id.
    static constexpr const char* LOCAL_APP_ID = "quibb-desktop";

    // Over this build's service (LocalAnalyticsService).
    AnalyticsManager();
    virtual ~AnalyticsManager() = default;
    // The service reports go to; before Init.
    void SetService(std::shared_ptr<AnalyticsService> service);
    AnalyticsService& Service() const { return *service_; }

    // Starts the service with the Android app id; an empty id leaves it unstarted ("Analytics not inited, missing
    // ID"), which still counts as an answer. The iOS id is not used here.
    virtual void Init(const std::string& androidAppId, const std::string& iosAppId);
    bool IsInitialized() const { return isInitialized; }
    // The start has been tried and has answered, started or not.
    bool HasStartAnswered() const { return startAnswered; }

    // A custom event with its parameters in the order given; dropped while the service is not started.
    void CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params);
    // The "Ads" event with type "Rewarded" or "Interstitial" and the placement.
    void LogRewarded(std::string_view location);
    void LogInterstitial(std::string_view location);
    void LogTutorialStart();
    // Steps are numbered from 1; a step of 0 or less is an error and sends nothing.
    void LogTutorialStep(int step);
    void LogTutorialFinish();
    void LevelUp(int32_t newLevel, int32_t coins, int64_t diamonds);
    void VirtualCurrencyPayment(std::string_view purchaseId, std::string_view purchaseType, int64_t amount,
                                int64_t price, std::string_view currency);

    bool isInitialized = false;
    bool startAnswered = false;

private:
    void Tutorial(int step);
    std::shared_ptr<AnalyticsService> service_;
};

}  // namespace quibb
