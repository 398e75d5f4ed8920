/*
 * Builds a JSON record for each analytics report and appends it to the shared sink under one
 * service name. Init opens the gate: until it has run with a non-empty id, the reporting methods
 * write no records. The ad reports go through CustomEvent and the tutorial reports through
 * Tutorial, which do the gating for them, while level-ups and payments check the flag and build
 * their own records. Key order in the records follows the order of assignment.
 */
#include "services/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/outside/AnalyticsSink.h"
#include "services/ZorvLog.h"
#include "services/ZorvManager.h"

namespace quibb {

namespace {

using Json = nlohmann::ordered_json;
// Keeps this manager's records under one name in the sink, apart from those the back end appends
// as "backend".
constexpr const char* kService = "analytics";

}  // namespace

void AnalyticsManager::Init(const std::string& androidAppId, const std::string& /*iosAppId*/) {
    // Set ahead of both early returns, so a start refused for an empty id still counts as
    // answered. Since isInitialized then stays false, a later call with an id can still start the
    // service.
    startAnswered = true;
    if (isInitialized) return;
    if (androidAppId.empty()) {
        ZorvLog::Verbose("Analytics not inited, missing ID");
        return;
    }
    Json record;
    record["type"] = "start";
    record["appId"] = androidAppId;
    // Appended before the flag is set, so the start record precedes this manager's other records;
    // the check above keeps a repeated Init from writing a second one.
    AnalyticsSink::Shared().Append(kService, record);
    isInitialized = true;
    ZorvLog::Verbose("Analytics sucessfuly initialized");
}

void AnalyticsManager::CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    if (!isInitialized) return;
    // Starting from an explicit object makes an event without parameters carry {} instead of null.
    Json values = Json::object();
    std::string line = "Analytics: " + std::string(name);
    for (const AnalyticsParam& p : params) {
        // get_if returns null when the variant holds text, which selects the other branch. If a
        // name occurs twice, the later value replaces the earlier one in the record, while the
        // debug line shows both.
        if (const auto* n = std::get_if<int64_t>(&p.value)) {
            values[p.name] = *n;
            line += " " + p.name + "=" + std::to_string(*n);
        } else {
            values[p.name] = std::get<std::string>(p.value);
            line += " " + p.name + "=" + std::get<std::string>(p.value);
        }
    }
    Log::Debug(line);
    Json record;
    record["type"] = "custom";
    record["name"] = std::string(name);
    record["params"] = std::move(values);
    AnalyticsSink::Shared().Append(kService, record);
}

void AnalyticsManager::LogRewarded(std::string_view location) {
    CustomEvent(CUSTOM_EVNT_ADS, {{"Type", std::string("Rewarded")}, {"Placement", std::string(location)}});
}

void AnalyticsManager::LogInterstitial(std::string_view location) {
    CustomEvent(CUSTOM_EVNT_ADS, {{"Type", std::string("Interstitial")}, {"Placement", std::string(location)}});
}

// Start, step and finish share this record type and differ only in the number: -1 marks the start,
// -2 the finish, and positive values are steps.
void AnalyticsManager::Tutorial(int step) {
    if (!isInitialized) return;
    Json record;
    record["type"] = "tutorial";
    record["step"] = step;
    AnalyticsSink::Shared().Append(kService, record);
}

void AnalyticsManager::LogTutorialStart() {
    Tutorial(-1);
}

void AnalyticsManager::LogTutorialStep(int step) {
    // Refusing these values also keeps a stray -1 or -2 from being recorded as the start or finish
    // marker.
    if (step <= 0) {
        ZorvLog::Error("Tutorial steps are numbered from 1; step " + std::to_string(step) + " is not sent");
        return;
    }
    Tutorial(step);
}

void AnalyticsManager::LogTutorialFinish() {
    // Attribution hears of the finish even when this service has not started; only the record
    // below depends on isInitialized.
    if (ZorvManager* hub = ZorvManager::Instance()) hub->Attribution().TrackTutorialFinished(true);
    Tutorial(-2);
}

void AnalyticsManager::LevelUp(int32_t newLevel, int32_t coins, int64_t diamonds) {
    if (!isInitialized) return;
    Json record;
    record["type"] = "level_up";
    record["level"] = newLevel;
    // Each inner pair begins with a string, so the JSON library builds an object, for example
    // {"coins":2500,"diamonds":40}, not an array.
    record["resources"] = Json{{"coins", coins}, {"diamonds", diamonds}};
    AnalyticsSink::Shared().Append(kService, record);
}

void AnalyticsManager::VirtualCurrencyPayment(std::string_view purchaseId, std::string_view purchaseType,
                                              int64_t amount, int64_t price, std::string_view currency) {
    // Amount and price are written as given; the test that both are above zero is made in
    // AnalyticsEvents::TrackCurrencySpent, so a direct caller has to make it itself.
    if (!isInitialized) return;
    Json record;
    record["type"] = "currency_spent";
    record["purchase"] = std::string(purchaseId);
    record["purchaseType"] = std::string(purchaseType);
    record["amount"] = amount;
    record["price"] = price;
    record["currency"] = std::string(currency);
    AnalyticsSink::Shared().Append(kService, record);
}

}  // namespace quibb
