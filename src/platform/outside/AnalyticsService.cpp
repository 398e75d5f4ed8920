/*
 * Builds one ordered JSON record for a report, with "type" telling the kinds apart, and appends it
 * to the shared sink under one service name. No state is kept between calls, so a report does not
 * depend on an earlier Start.
 */
#include "platform/outside/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/outside/AnalyticsSink.h"

namespace quibb {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kService = "analytics";

}  // namespace

bool LocalAnalyticsService::Start(const std::string& appId) {
    Json record;
    record["type"] = "start";
    record["appId"] = appId;
    AnalyticsSink::Shared().Append(kService, record);
    // The result of Append is not consulted, so a missing data folder does not count as a failed
    // start.
    return true;
}

void LocalAnalyticsService::CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    Json values = Json::object();
    // The same loop fills the record and this readable line: event "buy" with n=3 and id=a gives
    // "Analytics: buy n=3 id=a".
    std::string line = "Analytics: " + std::string(name);
    for (const AnalyticsParam& p : params) {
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
    // Nested under their own key, so a parameter called "type" or "name" cannot overwrite the
    // record's fields.
    record["params"] = std::move(values);
    AnalyticsSink::Shared().Append(kService, record);
}

void LocalAnalyticsService::Tutorial(int step) {
    Json record;
    record["type"] = "tutorial";
    record["step"] = step;
    AnalyticsSink::Shared().Append(kService, record);
}

void LocalAnalyticsService::LevelUp(int32_t level, int32_t coins, int64_t diamonds) {
    Json record;
    record["type"] = "level_up";
    record["level"] = level;
    // Both inner lists are a string and a value, so the library builds an object, not an array:
    // {"coins":5,"diamonds":2}.
    record["resources"] = Json{{"coins", coins}, {"diamonds", diamonds}};
    AnalyticsSink::Shared().Append(kService, record);
}

void LocalAnalyticsService::CurrencySpent(std::string_view purchaseId, std::string_view purchaseType, int64_t amount,
                                          int64_t price, std::string_view currency) {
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
