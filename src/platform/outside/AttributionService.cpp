/*
 * Writes the start and the tracked events as JSON records to the shared sink under one service
 * name. Nothing is remembered between calls.
 */
#include "platform/outside/AttributionService.h"

#include <nlohmann/json.hpp>

#include "platform/outside/AnalyticsSink.h"

namespace quibb {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kService = "attribution";

}  // namespace

void LocalAttributionService::Start(const AttributionConfig& config) {
    // The app token identifies the app to the service; it is not written to the log.
    Json record;
    record["type"] = "start";
    // Two-way choices: whatever is not Sandbox is written as production, and below, whatever is
    // not Info as error.
    record["environment"] = config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
    record["logLevel"] = config.logLevel == AttributionLogLevel::Info ? "info" : "error";
    record["socialAppId"] = config.socialAppId;
    AnalyticsSink::Shared().Append(kService, record);
}

void LocalAttributionService::TrackEvent(const std::string& token) {
    Json record;
    record["type"] = "event";
    record["token"] = token;
    AnalyticsSink::Shared().Append(kService, record);
}

void LocalAttributionService::TrackRevenue(const std::string& token, double revenue, std::string_view currency) {
    Json record;
    // The same type as in TrackEvent; a reader of the log tells the two apart by the "revenue"
    // field.
    record["type"] = "event";
    record["token"] = token;
    // JSON has no NaN or infinity; the library writes such a number as null.
    record["revenue"] = revenue;
    record["currency"] = std::string(currency);
    AnalyticsSink::Shared().Append(kService, record);
}

}  // namespace quibb
