#pragma once
// VIP progress bar and points. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class VipController : public Behaviour {
public:
    static inline bool WAIT_TO_SHOW = false;
    void SetVipCardLevel(int /*ticketId*/) {}
    void Show() {}
    void Hide(float /*time*/) {}
};

}  // namespace quibb
