#pragma once
// The daily missions overlay. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionsUI : public Behaviour {
public:
    void ReloadUI() {}
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
};

}  // namespace quibb
