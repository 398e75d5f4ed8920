#pragma once
// The input snapshot of the current frame. (Filled in by the input work.)
#include "platform/engine/Time.h"

namespace quibb {

class Input {
public:
    // Turns the events queued by the backend since the last frame into this frame's snapshot.
    void BeginFrame(const Time& time);
};

}  // namespace quibb
