#pragma once
// The analytics back end: ad-revenue reports ("ad_impression"). Before it may be used its dependency check runs (the
// back end writes to the analytics log, so it checks that the data folder can be written, which answers at once); a
// check that runs on a worker thread (dependencyCheck) only sets the two atomic flags at its end, which the main
// thread polls. Owned by the service hub.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/outside/AdService.h"

namespace quibb {

class AnalyticsBackendManager {
public:
    enum class DependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };
    // The name of the mediation platform sent as "ad_platform".
    static constexpr const char* AdPlatform = "Quibb local ads";

    AnalyticsBackendManager() = default;
    // Waits for a check still running.
    virtual ~AnalyticsBackendManager();
    AnalyticsBackendManager(const AnalyticsBackendManager&) = delete;
    AnalyticsBackendManager& operator=(const AnalyticsBackendManager&) = delete;

    // Clears both flags and starts the check: this build's at once, a replaced one on a worker thread.
    virtual void CheckAndFixDependencies();
    // The check has ended. The first time it is seen to have failed, the result is logged (main thread).
    bool IsInitialized() const;
    bool IsSafeToUse() const { return isSafeToUse.load(std::memory_order_acquire); }

    // Logs "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format, value and currency; dropped
    // unless the check found the dependencies available.
    void TrackAdRevenue(std::string_view adUnitId, const AdImpression& impression);

    // A check that runs on a worker thread in place of this build's (tests); it must touch nothing but its own
    // locals.
    std::function<DependencyStatus()> dependencyCheck;

    std::atomic<bool> isInited{false};
    std::atomic<bool> isSafeToUse{false};

private:
    std::thread worker_;
    std::atomic<int> result_{0};
    mutable bool resultLogged_ = false;
};

}  // namespace quibb
