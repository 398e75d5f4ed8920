#pragma once
// The analytics back end: ad-revenue reports ("ad_impression"). Before it may be used its dependency check runs on
// a worker thread (the back end writes to the analytics log, so it checks that the data folder can be written);
// the check's completion only sets the two atomic flags, which the main thread reads. Owned by the service hub.
#include <atomic>
#include <chrono>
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

    // Clears both flags and starts the check on a worker thread.
    virtual void CheckAndFixDependencies();
    // The check has ended. The first time it is seen to have failed, the result is logged (main thread).
    bool IsInitialized() const;
    // Gives a running check up to limit to end, sleeping meanwhile; returns IsInitialized(). The check takes
    // microseconds once its thread runs, but on a busy machine the thread may wait for a processor longer than a
    // fixed-step headless run takes for many frames; start-up waits here so that it finishes in the same frame
    // whatever the machine's load.
    bool AwaitCheck(std::chrono::milliseconds limit);
    bool IsSafeToUse() const { return isSafeToUse.load(std::memory_order_acquire); }

    // Logs "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format, value and currency; dropped
    // unless the check found the dependencies available.
    void TrackAdRevenue(std::string_view adUnitId, const AdImpression& impression);

    // The check itself; runs on the worker thread and must touch nothing but its own locals. Replaceable (tests).
    std::function<DependencyStatus()> dependencyCheck;

    std::atomic<bool> isInited{false};
    std::atomic<bool> isSafeToUse{false};

private:
    std::thread worker_;
    std::atomic<int> result_{0};
    mutable bool resultLogged_ = false;
};

}  // namespace quibb
