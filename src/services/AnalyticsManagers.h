#pragma once
// The analytics wrappers the hub starts in its second service group. This build has no analytics, attribution,
// back-end or social-network service: each wrapper records that its start was asked and answered, and sends
// nothing. The hub counts a wrapper as reported once its start was attempted and answered or failed.
#include <atomic>
#include <string>

#include "services/ZorvSdkIDs.h"
#include "services/ZorvTypes.h"

namespace quibb {

class AnalyticsManager {
public:
    static constexpr const char* CUSTOM_EVNT_ADS = "Ads";
    virtual ~AnalyticsManager() = default;
    // Starts the analytics service with the app id; an empty id leaves it unstarted ("Analytics not inited,
    // missing ID"), which still counts as an answer.
    virtual void Init(const std::string& androidAppId, const std::string& iosAppId);
    bool IsInitialized() const { return isInitialized; }
    // The start has been tried and has answered, started or not.
    bool HasStartAnswered() const { return startAnswered; }

protected:
    bool isInitialized = false;
    bool startAnswered = false;
};

class AttributionManager {
public:
    virtual ~AttributionManager() = default;
    virtual void Init(const ZorvSdkIDs& ids, ZorvMode mode);
    bool IsInitialized() const { return isInitialized; }

protected:
    bool isInitialized = false;
};

class AnalyticsBackendManager {
public:
    virtual ~AnalyticsBackendManager() = default;
    // Clears both flags and starts the dependency check; its end may come from another thread and only sets the
    // flags (isSafeToUse first, then isInited).
    virtual void CheckAndFixDependencies();
    bool IsInitialized() const { return isInited.load(); }
    bool IsSafeToUse() const { return isSafeToUse.load(); }

protected:
    std::atomic<bool> isInited{false};
    std::atomic<bool> isSafeToUse{false};
};

class SocialSdkManager {
public:
    virtual ~SocialSdkManager() = default;
    virtual void Init();
    bool IsInitialized() const { return hasInitCallback; }

protected:
    bool hasInitCallback = false;
};

}  // namespace quibb
