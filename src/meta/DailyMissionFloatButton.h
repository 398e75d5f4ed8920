#pragma once
// The daily missions float button. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionFloatButton : public Behaviour {
public:
    void Hide_Partial(float /*time*/, bool /*skipState*/) {}
    void Hide_Full(float /*time*/, bool /*skipState*/) {}
    void RestorePrevious(float /*time*/) {}
    Node* canvas = nullptr;
};

}  // namespace quibb
