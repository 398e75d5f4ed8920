#pragma once
// Turns touch 0 and the registered keys into press, hold and release calls. Placeholder until input is built: it holds the lock flag and the listeners but delivers nothing.
#include <functional>
#include <map>
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "core/GameStatic.h"

namespace quibb {
class Ticket;

class InputManager : public Behaviour {
public:
    using ClickDelegate = std::function<void(Vec3)>;
    static inline GameStatic<bool> BLOCK_INPUT{false, "InputManager::BLOCK_INPUT"};
    void Init() { registeredKeysWithAction.clear(); wasInit = true; }
    void UpdateInputs() {}
    // Registering a key twice is a programming error.
    void RegisterKey(Key key, std::function<void()> action) { registeredKeysWithAction.emplace(key, std::move(action)); }
    void PrepareInputForTicket(Ticket* /*ticket*/) {}
    void HideHandParent() {}

    ClickDelegate onLeftMouseDown, onLeftMouse, onLeftMouseUp;
    std::map<Key, std::function<void()>> registeredKeysWithAction;
    bool wasInit = false;
};

}  // namespace quibb
