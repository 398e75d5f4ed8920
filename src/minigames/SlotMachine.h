#pragma once
// The slot machine pop-up. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

class SlotMachine : public Behaviour {
public:
};

}  // namespace quibb
