#pragma once
// The daily missions overlay. Placeholder until built: nothing is drawn; showing and hiding only keep the open
// flag, and nothing in the game opens it yet.
#include <cstdint>

#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionsUI : public Behaviour {
public:
    void ReloadUI() {}
    bool IsVisible() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide(float /*time*/) { shown_ = false; }
    // Milliseconds left in the mission window (negative once it is over); no window runs before missions exist.
    int64_t GetDailyMissionsRemainingTime() const { return -1; }

private:
    bool shown_ = false;
};

}  // namespace quibb
