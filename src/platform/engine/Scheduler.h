#pragma once
// Delays and per-frame tasks owned by a host. (Filled in by the scheduler work.)
#include "platform/engine/Time.h"

namespace quibb {

class Scheduler {
public:
    // Runs the due delays and the per-frame tasks of this frame.
    void Tick(const Time& time);
};

}  // namespace quibb
