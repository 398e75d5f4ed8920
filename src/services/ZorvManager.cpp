#include "services/ZorvManager.h"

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
    StartupStep();
    // The ad events, every frame, during and after start-up.
    adsManager.OnUpdate();
}

void ZorvManager::StartupStep() {
    // No outside service is started on this build: the start-up walks through its states, one a frame from the
    // frame after Init, and passes SDKLoadDone and Finished together, as a start-up whose services all reported.
    if (!isInitializing || Engine::Get().GetTime().frameCount == initFrame_) return;
    switch (currentInitState) {
        case InitState::InternetCheck:
            currentInitState = InitState::InternetCheckDone;
            return;
        case InitState::InternetCheckDone:
            currentInitState = InitState::SDKLoad1;
            adsManager.Init(adsSettings, adExtension, [] {});
            return;
        case InitState::SDKLoad1:
            currentInitState = InitState::SDKLoad2;
            return;
        default:
            break;
    }
    currentInitState = InitState::SDKLoadDone;
    currentInitState = InitState::Finished;
    isInitializing = false;
    Log::Info("[ZORVManager]: initialization completed");
    auto handlers = InitializationCompleted;
    for (auto& h : handlers)
        if (h) h();
}

}  // namespace quibb
