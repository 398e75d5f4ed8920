#pragma once
// A component (or node) that reacts when the pointer clicks its node: pressed and released over the same node,
// without a drag in between. The UI system calls it on the node that a click lands on, after the node's own
// widget (a button's listeners run first).
#include "platform/engine/Math.h"

namespace quibb {

struct PointerEventData {
    // Screen pixels, origin at the bottom left.
    Vec2 position{};
    Vec2 pressPosition{};
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace quibb
