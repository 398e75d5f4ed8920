#pragma once
// The slot machine pop-up. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

class SlotMachine : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
};

}  // namespace quibb
