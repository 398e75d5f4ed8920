#include "services/SocialSdkManager.h"

#include <utility>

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
    // The local SDK starts at once and answers its completion callback straight away.
    const bool started = std::exchange(sdkInitialized_, true);
    hasInitCallback = true;
    ActivateApp();
    ZorvLog::Verbose(started ? "Social SDK already initialized, app activated"
                             : "Social SDK initialized, app activated");
}

}  // namespace quibb
