#include "services/SocialSdkManager.h"

#include <nlohmann/json.hpp>

#include "platform/outside/AnalyticsSink.h"
#include "services/ZorvLog.h"

namespace quibb {

void SocialSdkManager::ActivateApp() {
    nlohmann::ordered_json record;
    record["type"] = "activate_app";
    AnalyticsSink::Shared().Append("social", record);
}

void SocialSdkManager::Init() {
    hasInitCallback = false;
    if (sdkInitialized_) {
        hasInitCallback = true;
        ActivateApp();
        ZorvLog::Verbose("Social SDK already initialized, app activated");
        return;
    }
    // The local SDK starts at once and answers its completion callback straight away.
    sdkInitialized_ = true;
    hasInitCallback = true;
    ActivateApp();
    ZorvLog::Verbose("Social SDK initialized, app activated");
}

}  // namespace quibb
