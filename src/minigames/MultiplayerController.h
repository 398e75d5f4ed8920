#pragma once
// The Versus match. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

class MultiplayerController : public Behaviour {
public:
    bool nextStepWait = false;
    bool IsMpRunning() const { return false; }
    // Whether a Versus tier is still locked by level; until the match is built every tier is.
    static bool IsTierLocked(int /*tier*/) { return true; }
};

}  // namespace quibb
