/*
 * Turns attribution calls into JSON records appended to the shared analytics sink under one
 * service name. Init has to run first: it stores the ids from which the tracking methods pick
 * their tokens, and sets the flag without which Send drops the event. The tracking methods only
 * choose a token, and Send builds the record.
 */
#include "services/AttributionManager.h"

#include <nlohmann/json.hpp>

#include "platform/outside/AnalyticsSink.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kService = "attribution";

}  // namespace

void AttributionManager::Init(const AttributionIds& ids, Environment environment, LogLevel logLevel) {
    ids_ = ids;
    // The app token identifies the app to the service; it is not written to the log.
    Json record;
    record["type"] = "start";
    record["environment"] = environment == Environment::Sandbox ? "sandbox" : "production";
    record["logLevel"] = logLevel == LogLevel::Info ? "info" : "error";
    record["socialAppId"] = ids_.socialAppId;
    AnalyticsSink::Shared().Append(kService, record);
    isInitialized_ = true;
    ZorvLog::Verbose("Attribution started");
}

void AttributionManager::Send(const std::string& token, const AdImpression* revenue) {
    if (!isInitialized_ || token.empty()) return;
    Json record;
    record["type"] = "event";
    record["token"] = token;
    // Only the ad-revenue event passes an impression; for the other events the null pointer leaves
    // both fields out.
    if (revenue) {
        record["revenue"] = revenue->revenue;
        record["currency"] = "USD";
    }
    AnalyticsSink::Shared().Append(kService, record);
}

// Milestones and tokens share the index, so both arrays must keep the same order: a count of 10
// matches index 2 and sends the third token, while 7 matches nothing.
void AttributionManager::TrackAdWatched(int count) {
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
