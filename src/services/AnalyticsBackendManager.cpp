#include "services/AnalyticsBackendManager.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/Paths.h"
#include "platform/outside/AnalyticsSink.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {

const char* StatusName(AnalyticsBackendManager::DependencyStatus s) {
    switch (s) {
        case AnalyticsBackendManager::DependencyStatus::Available:
            return "Available";
        case AnalyticsBackendManager::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsBackendManager::DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace

AnalyticsBackendManager::~AnalyticsBackendManager() {
    if (worker_.joinable()) worker_.join();
}

void AnalyticsBackendManager::CheckAndFixDependencies() {
    if (worker_.joinable()) worker_.join();
    isInited.store(false, std::memory_order_release);
    isSafeToUse.store(false, std::memory_order_release);
    resultLogged_ = false;
    auto finish = [this](DependencyStatus status) {
        result_.store(static_cast<int>(status), std::memory_order_relaxed);
        isSafeToUse.store(status == DependencyStatus::Available, std::memory_order_release);
        isInited.store(true, std::memory_order_release);
    };
    if (!dependencyCheck) {
        // This build's check asks whether the data folder can be written, which answers at once.
        finish(!Paths::HasDataDir()                                   ? DependencyStatus::UnavailableMissing
               : ::access(Paths::DataDir().c_str(), W_OK | X_OK) == 0 ? DependencyStatus::Available
                                                                      : DependencyStatus::UnavailableOther);
        return;
    }
    worker_ = std::thread([finish, check = dependencyCheck] { finish(check()); });
}

bool AnalyticsBackendManager::IsInitialized() const {
    const bool done = isInited.load(std::memory_order_acquire);
    if (done && !resultLogged_) {
        resultLogged_ = true;
        if (!IsSafeToUse())
            ZorvLog::Verbose(std::string("Could not resolve all analytics back-end dependencies: ") +
                             StatusName(static_cast<DependencyStatus>(result_.load(std::memory_order_relaxed))));
    }
    return done;
}

void AnalyticsBackendManager::TrackAdRevenue(std::string_view adUnitId, const AdImpression& impression) {
    if (!IsSafeToUse()) return;
    nlohmann::ordered_json params;
    params["ad_platform"] = AdPlatform;
    params["ad_source"] = impression.networkName;
    params["ad_unit_name"] = std::string(adUnitId);
    params["ad_format"] = impression.adFormat;
    params["value"] = impression.revenue;
    params["currency"] = "USD";
    nlohmann::ordered_json record;
    record["type"] = "event";
    record["name"] = "ad_impression";
    record["params"] = std::move(params);
    AnalyticsSink::Shared().Append("backend", record);
}

}  // namespace quibb
