/*
 * Gates ad-revenue events behind a dependency check of the back end. CheckAndFixDependencies gives
 * the back end a callback that fills a shared Check; IsInitialized and IsSafeToUse poll that same
 * Check, and TrackAdRevenue drops its event unless the answer was Available. SetService belongs
 * before the check, because an answer holds only for the back end that was asked.
 */
#include "services/AnalyticsBackendManager.h"

#include <string>
#include <utility>
#include <vector>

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

AnalyticsBackendManager::AnalyticsBackendManager() : service_(std::make_shared<LocalAnalyticsBackend>()) {}

void AnalyticsBackendManager::SetService(std::shared_ptr<AnalyticsBackend> service) {
    // A null argument keeps the current back end, so the other methods can use service_ without a
    // null test.
    if (service) service_ = std::move(service);
}

void AnalyticsBackendManager::CheckAndFixDependencies() {
    check_ = std::make_shared<Check>();
    resultLogged_ = false;
    // The callback holds its own reference to the Check and does not touch this. After a second
    // call check_ points to a new Check, so a late first answer lands in the old one.
    service_->CheckDependencies([check = check_](DependencyStatus status) {
        check->result.store(static_cast<int>(status), std::memory_order_relaxed);
        check->isSafeToUse.store(status == DependencyStatus::Available, std::memory_order_release);
        // Stored last with release: a poll that reads true here with acquire also sees the two
        // values above. Set earlier, it could make a passed check look failed and be logged as
        // such.
        check->isInited.store(true, std::memory_order_release);
    });
}

bool AnalyticsBackendManager::IsInitialized() const {
    const bool done = check_->isInited.load(std::memory_order_acquire);
    // resultLogged_ is a plain bool, so polls must stay on one thread. It is set after a good
    // check too, and the next check clears it.
    if (done && !resultLogged_) {
        resultLogged_ = true;
        if (!IsSafeToUse())
            ZorvLog::Verbose(std::string("Could not resolve all analytics back-end dependencies: ") +
                             StatusName(static_cast<DependencyStatus>(check_->result.load(std::memory_order_relaxed))));
    }
    return done;
}

void AnalyticsBackendManager::TrackAdRevenue(std::string_view adUnitId, const AdImpression& impression) {
    if (!IsSafeToUse()) return;
    service_->LogEvent("ad_impression", {{"ad_platform", std::string(AdPlatform)},
                                         {"ad_source", impression.networkName},
                                         {"ad_unit_name", std::string(adUnitId)},
                                         {"ad_format", impression.adFormat},
                                         {"value", impression.revenue},
                                         {"currency", std::string("USD")}});
}

}  // namespace quibb
