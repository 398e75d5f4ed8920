#pragma once
// VIP progress bar and points. Placeholder until built.
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class VipController : public Behaviour {
public:
    static inline GameStatic<bool> WAIT_TO_SHOW{false, "VipController::WAIT_TO_SHOW"};
    void SetVipCardLevel(int /*ticketId*/) {}
    void Show() {}
    void Hide(float /*time*/) {}
};

}  // namespace quibb
