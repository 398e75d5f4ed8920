#pragma once
// The application object of the main scene: fixes the frame pacing, owns the one shared CRC-32 helper and, when it
// starts, hands control to the game core. A second copy destroys its own scene object at once.
#include <functional>
#include <memory>

#include "core/Crc32.h"
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class AppController : public Behaviour {
public:
    static inline GameStatic<AppController*> i{nullptr, "AppController::i"};

    Crc32& GetCrc32() { return *crc32_; }
    void SetCrc32(std::unique_ptr<Crc32> crc) { crc32_ = std::move(crc); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitAllSdk();

    // The game's one-time start-up, which Start hands control to; the main scene sets it.
    std::function<void()> startGame;

private:
    std::unique_ptr<Crc32> crc32_;
};

}  // namespace quibb
