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
    // Start-up completes in the first step after the frame Init ran in.
    if (!isInitializing || Engine::Get().GetTime().frameCount == initFrame_) return;
    // No outside service is started on this build: the start-up passes straight to its end.
    currentInitState = InitState::Finished;
    isInitializing = false;
    Log::Info("[ZORVManager]: initialization completed");
    auto handlers = InitializationCompleted;
    for (auto& h : handlers)
        if (h) h();
}

}  // namespace quibb
