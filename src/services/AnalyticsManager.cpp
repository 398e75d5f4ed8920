/*
 * Forwards game events to an AnalyticsService once Init has started it; before that the sending
 * methods drop what they are given. The ad events pass through CustomEvent and the tutorial
 * reports through Tutorial, so each pair shares one test of isInitialized. LogTutorialFinish also
 * tells the attribution manager, which it reaches through the hub.
 */
#include "services/AnalyticsManager.h"

#include <utility>

#include "services/ZorvLog.h"
#include "services/ZorvManager.h"

namespace quibb {

AnalyticsManager::AnalyticsManager() : service_(std::make_shared<LocalAnalyticsService>()) {}

void AnalyticsManager::SetService(std::shared_ptr<AnalyticsService> service) {
    if (service) service_ = std::move(service);
}

void AnalyticsManager::Init(const std::string& androidAppId, const std::string& /*iosAppId*/) {
    // Set ahead of the returns below, so that an empty id or a failed start also counts as
    // answered for code that polls HasStartAnswered.
    startAnswered = true;
    // Only a successful start blocks a repeat: after an empty id or a failed start isInitialized
    // is still false, and a later call tries again.
    if (isInitialized) return;
    if (androidAppId.empty()) {
        ZorvLog::Verbose("Analytics not inited, missing ID");
        return;
    }
    if (!service_->Start(androidAppId)) {
        ZorvLog::Error("Analytics service did not start");
        return;
    }
    isInitialized = true;
    ZorvLog::Verbose("Analytics sucessfuly initialized");
}

void AnalyticsManager::CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    if (isInitialized) service_->CustomEvent(name, params);
}

void AnalyticsManager::LogRewarded(std::string_view location) {
    CustomEvent(CUSTOM_EVNT_ADS, {{"Type", std::string("Rewarded")}, {"Placement", std::string(location)}});
}

void AnalyticsManager::LogInterstitial(std::string_view location) {
    CustomEvent(CUSTOM_EVNT_ADS, {{"Type", std::string("Interstitial")}, {"Placement", std::string(location)}});
}

void AnalyticsManager::Tutorial(int step) {
    if (isInitialized) service_->Tutorial(step);
}

void AnalyticsManager::LogTutorialStart() {
    Tutorial(-1);
}

void AnalyticsManager::LogTutorialStep(int step) {
    // Tutorial takes -1 for the start and -2 for the finish, so a step of -2 let through here
    // would be reported as a finished tutorial.
    if (step <= 0) {
        ZorvLog::Error("Tutorial steps are numbered from 1; step " + std::to_string(step) + " is not sent");
        return;
    }
    Tutorial(step);
}

void AnalyticsManager::LogTutorialFinish() {
    // Attribution is told whether or not this service has started, since only the Tutorial call
    // below depends on isInitialized. With no hub that part is skipped.
    if (ZorvManager* hub = ZorvManager::Instance()) hub->Attribution().TrackTutorialFinished(true);
    Tutorial(-2);
}

void AnalyticsManager::LevelUp(int32_t newLevel, int32_t coins, int64_t diamonds) {
    if (isInitialized) service_->LevelUp(newLevel, coins, diamonds);
}

void AnalyticsManager::VirtualCurrencyPayment(std::string_view purchaseId, std::string_view purchaseType,
                                              int64_t amount, int64_t price, std::string_view currency) {
    if (isInitialized) service_->CurrencySpent(purchaseId, purchaseType, amount, price, currency);
}

}  // namespace quibb
