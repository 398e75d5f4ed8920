#pragma once
// The daily missions overlay. Placeholder until built: nothing is drawn; showing and hiding only keep the open
// flag, and nothing in the game opens it yet.
#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionsUI : public Behaviour {
public:
    void ReloadUI() {}
    bool IsVisible() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide(float /*time*/) { shown_ = false; }

private:
    bool shown_ = false;
};

}  // namespace quibb
