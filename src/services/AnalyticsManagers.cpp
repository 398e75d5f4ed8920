#include "services/AnalyticsManagers.h"

#include "services/ZorvLog.h"

namespace quibb {

void AnalyticsManager::Init(const std::string& androidAppId, const std::string& /*iosAppId*/) {
    if (isInitialized) return;
    startAnswered = true;
    if (androidAppId.empty()) {
        ZorvLog::Verbose("Analytics not inited, missing ID");
        return;
    }
    // No analytics service on this build: events are dropped where they would be sent.
    isInitialized = true;
    ZorvLog::Verbose("Analytics sucessfuly initialized");
}

void AttributionManager::Init(const ZorvSdkIDs& /*ids*/, ZorvMode /*mode*/) {
    isInitialized = true;
}

void AnalyticsBackendManager::CheckAndFixDependencies() {
    isInited = false;
    isSafeToUse = false;
    // No back end to check on this build: the check ends at once with the back end unusable.
    ZorvLog::Verbose("Analytics back end dependencies could not be resolved: unavailable");
    isSafeToUse = false;
    isInited = true;
}

void SocialSdkManager::Init() {
    // No social-network SDK on this build: its start answers at once.
    hasInitCallback = true;
}

}  // namespace quibb
