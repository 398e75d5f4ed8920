#pragma once
// VIP progress bar and points. Placeholder until built.
#include <cstdint>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class VipController : public Behaviour {
public:
    static inline GameStatic<bool> WAIT_TO_SHOW{false, "VipController::WAIT_TO_SHOW"};
    void SetVipCardLevel(int /*ticketId*/) {}
    void Show() {}
    void Hide(float /*time*/) {}
    // Every addition sets WAIT_TO_SHOW; the points themselves count once the VIP cards are built.
    void AddVipPoints(uint64_t /*points*/) { WAIT_TO_SHOW = true; }
};

}  // namespace quibb
