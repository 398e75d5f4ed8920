#pragma once
// The daily missions float button. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionFloatButton : public Behaviour {
public:
    void Rotate_Stop() {}
    void Hide_Partial(float /*time*/, bool /*skipState*/) {}
    void Hide_Full(float /*time*/, bool /*skipState*/) {}
    void RestorePrevious(float /*time*/) {}
    // Whether the button is fully out (not only peeking); its canvas stays off until the button is built.
    bool IsFullyShown() const { return false; }
    void Show(bool /*skipState*/, bool /*force*/) {}
    Node* canvas = nullptr;
};

}  // namespace quibb
