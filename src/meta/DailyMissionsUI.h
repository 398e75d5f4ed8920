#pragma once
// The daily missions overlay. Placeholder until built.
#include <cstdint>

#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionsUI : public Behaviour {
public:
    void ReloadUI() {}
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
    // Milliseconds left in the mission window (negative once it is over); no window runs before missions exist.
    int64_t GetDailyMissionsRemainingTime() const { return -1; }
};

}  // namespace quibb
