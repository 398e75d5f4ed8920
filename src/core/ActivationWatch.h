#pragma once
// A component told when it becomes active and inactive (its node active in the hierarchy and itself enabled),
// checked once a frame in the scheduler's pass from the frame it is added on. A component added active is told at
// the first pass.
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class ActivationWatch : public Behaviour {
public:
    void Awake() override {
        watch_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
            CheckActivation();
            return true;
        });
    }
    // Tells a change since the last check at once (a caller that has just switched the node).
    void CheckActivation() {
        const bool now = IsActiveAndEnabled();
        if (now == active_) return;
        active_ = now;
        if (now)
            OnEnable();
        else
            OnDisable();
    }
    bool WasActive() const { return active_; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    TaskHandle watch_;
    bool active_ = false;
};

}  // namespace quibb
