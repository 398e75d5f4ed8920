#include "services/ZorvManager.h"

#include "core/AntiCheatUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace quibb {

void ZorvManager::Awake() {
    if (instance_ && instance_ != this) {
        GetNode().Destroy();
        return;
    }
    instance_ = this;
}

void ZorvManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ZorvManager::Init() {
    if (isInitializing || currentInitState != InitState::None) return;
    isInitializing = true;
    currentInitState = InitState::InternetCheck;
    initFrame_ = Engine::Get().GetTime().frameCount;
}

void ZorvManager::Update() {
    // No outside service is started on this build: the start-up walks through its states, one a frame from the
    // frame after Init, and passes SDKLoadDone and Finished together, as a start-up whose services all reported.
    if (!isInitializing || Engine::Get().GetTime().frameCount == initFrame_) return;
    switch (currentInitState) {
        case InitState::InternetCheck:
            currentInitState = InitState::InternetCheckDone;
            return;
        case InitState::InternetCheckDone:
            currentInitState = InitState::SDKLoad1;
            return;
        case InitState::SDKLoad1:
            currentInitState = InitState::SDKLoad2;
            // The second service group.
            attribution.Init({}, AttributionManager::Environment::Production, AttributionManager::LogLevel::Error);
            analytics.Init("quibb-desktop", "");
            socialSdk.Init();
            analyticsBackend.CheckAndFixDependencies();
            return;
        case InitState::SDKLoad2:
            if (!analyticsBackend.AwaitCheck(std::chrono::milliseconds(500))) return;
            break;
        default:
            break;
    }
    currentInitState = InitState::SDKLoadDone;
    currentInitState = InitState::Finished;
    isInitializing = false;
    Log::Info("[ZORVManager]: initialization completed");
    auto connectivity = InternetStatusChanged;
    for (auto& h : connectivity)
        if (h) h(AntiCheatUtils::IS_ONLINE);
    auto handlers = InitializationCompleted;
    for (auto& h : handlers)
        if (h) h();
}

}  // namespace quibb
