#pragma once
// The Versus match. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

// The Versus screens. Placeholder until the mini-games are built: never shown.
class MultiplayerUI : public Behaviour {
public:
    bool IsVisible_Result() const { return false; }
    bool IsVisible_Start() const { return false; }
    void Hide_Start(float /*time*/) {}
    void PressRetry() {}
    Node* topPanel = nullptr;
};

class MultiplayerController : public Behaviour {
public:
    bool nextStepWait = false;
    bool IsMpRunning() const { return false; }
    // The match's screens.
    MultiplayerUI* ui = nullptr;
    // Whether a Versus tier is still locked by level; until the match is built every tier is.
    static bool IsTierLocked(int /*tier*/) { return true; }
};

}  // namespace quibb
