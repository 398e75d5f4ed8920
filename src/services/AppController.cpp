#include "services/AppController.h"

#include "platform/engine/Engine.h"

namespace quibb {

void AppController::Awake() {
    if (i && i != this && i->IsAlive()) {
        GetNode().Destroy();
        return;
    }
    i = this;
    Engine& engine = Engine::Get();
    engine.DontDestroyOnLoad(GetNode());
    crc32_ = std::make_unique<Crc32>();
    engine.GetTime().vSyncCount = 0;
    engine.GetTime().targetFrameRate = 60;
}

void AppController::Start() {
    // Unloading unused assets and collecting garbage have no counterpart here: memory is released as it goes.
    InitAllSdk();
    if (startGame) startGame();
    Engine::Get().GetTime().vSyncCount = 0;
}

void AppController::OnDestroy() {
    if (i == this) i = nullptr;
}

// Loads nothing: texts are translated on demand.
void AppController::InitAllSdk() {}

}  // namespace quibb
