#pragma once
// The big-win result screen. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class ResultScreenNew2 : public Behaviour {
public:
    bool IsShown() const { return false; }
};

}  // namespace quibb
