/*
 * Answers the dependency check from the state of the data folder, and turns an event into one JSON
 * record that the shared sink stamps with time and service and appends.
 */
#include "platform/outside/AnalyticsBackend.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/Paths.h"
#include "platform/outside/AnalyticsSink.h"

namespace quibb {

void LocalAnalyticsBackend::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Creating and renaming files in a folder takes write and search permission together, so a
    // folder with just one of them counts as UnavailableOther.
    const DependencyStatus status = !Paths::HasDataDir() ? DependencyStatus::UnavailableMissing
                                    : ::access(Paths::DataDir().c_str(), W_OK | X_OK) == 0
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableOther;
    if (done) done(status);
}

void LocalAnalyticsBackend::LogEvent(std::string_view name, const std::vector<Param>& params) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The visit keeps the value's own JSON type; a repeated name overwrites the earlier value.
    for (const Param& p : params) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    nlohmann::ordered_json record;
    record["type"] = "event";
    record["name"] = std::string(name);
    record["params"] = std::move(values);
    AnalyticsSink::Shared().Append("backend", record);
}

}  // namespace quibb
