#pragma once
// The Versus match. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

class MultiplayerController : public Behaviour {
public:
    bool nextStepWait = false;
    bool IsMpRunning() const { return false; }
};

}  // namespace quibb
