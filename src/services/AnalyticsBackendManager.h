#pragma once
// The analytics back end of the kit: ad-revenue reports ("ad_impression"), told to an AnalyticsBackend (this
// build's: the analytics log of the data folder). Before it may be used its dependency check runs; the check's end,
// which a back end may report from a worker thread, only sets two atomic flags, which the main thread polls. Owned
// by the service hub.
#include <atomic>
#include <memory>
#include <string_view>

#include "platform/outside/AdService.h"
#include "platform/outside/AnalyticsBackend.h"

namespace quibb {

class AnalyticsBackendManager {
public:
    using DependencyStatus = AnalyticsBackend::DependencyStatus;
    // The name of the mediation platform sent as "ad_platform".
    static constexpr const char* AdPlatform = "Quibb local ads";

    // Over this build's back end (LocalAnalyticsBackend).
    AnalyticsBackendManager();
    virtual ~AnalyticsBackendManager() = default;
    AnalyticsBackendManager(const AnalyticsBackendManager&) = delete;
    AnalyticsBackendManager& operator=(const AnalyticsBackendManager&) = delete;
    // The back end reports go to; before the check.
    void SetService(std::shared_ptr<AnalyticsBackend> service);
    AnalyticsBackend& Service() const { return *service_; }

    // Clears both flags and starts the back end's check. The answer of an earlier check that comes later changes
    // nothing.
    void CheckAndFixDependencies();
    // The check has ended. The first time it is seen to have failed, the result is logged (main thread).
    bool IsInitialized() const;
    bool IsSafeToUse() const { return check_->isSafeToUse.load(std::memory_order_acquire); }

    // Logs "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format, value and currency; dropped
    // unless the check found the dependencies available.
    void TrackAdRevenue(std::string_view adUnitId, const AdImpression& impression);

private:
    // One check's flags, shared with its answer, which may come from another thread and outlive the manager.
    struct Check {
        std::atomic<bool> isInited{false};
        std::atomic<bool> isSafeToUse{false};
        std::atomic<int> result{0};
    };
    std::shared_ptr<AnalyticsBackend> service_;
    std::shared_ptr<Check> check_ = std::make_shared<Check>();
    mutable bool resultLogged_ = false;
};

}  // namespace quibb
