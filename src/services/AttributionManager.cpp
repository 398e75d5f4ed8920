/*
 * Turns ad revenue, rewarded-ad counts and the finished tutorial into token events. The track
 * methods pick a token from the ids that Init copied, and Send drops the event if Init has not run
 * or the token is empty.
 */
#include "services/AttributionManager.h"

#include <utility>

#include "services/ZorvLog.h"

namespace quibb {

AttributionManager::AttributionManager() : service_(std::make_shared<LocalAttributionService>()) {}

void AttributionManager::SetService(std::shared_ptr<AttributionService> service) {
    if (service) service_ = std::move(service);
}

void AttributionManager::Init(const AttributionIds& ids, Environment environment, LogLevel logLevel) {
    ids_ = ids;
    service_->Start({ids_.attributionAppToken, environment, logLevel, ids_.socialAppId});
    isInitialized_ = true;
    ZorvLog::Verbose("Attribution started");
}

void AttributionManager::Send(const std::string& token, const AdImpression* revenue) {
    if (!isInitialized_ || token.empty()) return;
    // A null revenue means a plain event; otherwise the impression's amount is sent along as USD.
    if (revenue)
        service_->TrackRevenue(token, revenue->revenue, "USD");
    else
        service_->TrackEvent(token);
}

void AttributionManager::TrackAdWatched(int count) {
    // Milestones and tokens are paired by index, so both arrays must keep the same order and
    // length: a count of 10 matches index 2 and sends token 2, while 11 matches nothing.
    for (size_t i = 0; i < kRewardMilestones.size(); ++i)
        if (count == kRewardMilestones[i]) Send(ids_.attributionRewardedWatchedTokens[i], nullptr);
}

void AttributionManager::TrackAdRevenue(const AdImpression& impression) {
    Send(ids_.attributionAdRevenueEventToken, &impression);
}

void AttributionManager::TrackTutorialFinished(bool finished) {
    if (finished) Send(ids_.attributionTutorialCompleteEventToken, nullptr);
}

}  // namespace quibb
