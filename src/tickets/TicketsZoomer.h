#pragma once
// The view zoom between the list, the zoomed ticket and scratching. Placeholder until the ticket view is built.
#include <functional>
#include "platform/engine/Node.h"

namespace quibb {

class TicketsZoomer : public Behaviour {
public:
    bool IsAnimation() const { return false; }
    void SetMenuScrollState() {}
    void SetMenuZoomState(std::function<void()> onComplete = {}) {
        if (onComplete) onComplete();
    }
    void SetGameplayZoomState(bool /*fasterAnim*/, std::function<void()> onComplete = {}) {
        if (onComplete) onComplete();
    }
};

}  // namespace quibb
