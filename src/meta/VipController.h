#pragma once
// VIP progress bar and points. Placeholder until built.
#include <cstdint>
#include <functional>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

// The VIP cards screen. Placeholder until built: never shown.
class VipCardsPopup : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/, std::function<void()> onHidden = {}) {
        if (onHidden) onHidden();
    }
};

class VipController : public Behaviour {
public:
    static inline GameStatic<bool> WAIT_TO_SHOW{false, "VipController::WAIT_TO_SHOW"};
    void SetVipCardLevel(int /*ticketId*/) {}
    void Show() {}
    VipCardsPopup* vipPopup = nullptr;
    void Hide(float /*time*/) {}
    // Every addition sets WAIT_TO_SHOW; the points themselves count once the VIP cards are built.
    void AddVipPoints(uint64_t /*points*/) { WAIT_TO_SHOW = true; }
};

}  // namespace quibb
