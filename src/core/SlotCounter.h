#pragma once
// A row of digit wheels that roll to a value (the level-up screen and the earlier result screen). Wheel 0 is the
// rightmost; the outer wheels (0 and N - 1) frame the row and are never rolled. A value below 100000 reads as the
// number followed by ".00", a larger one as the bare number; wheels beyond the digits show "-". The counter is
// built with at least kMinimumWheels wheels, so every value below 10^8 shows whole.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tweens.h"

namespace quibb {

class SlotNumberItem;

class SlotCounter : public Behaviour {
public:
    static constexpr int kMinimumWheels = 10;

    std::vector<SlotNumberItem*> slotNumberItems;

    // Stops a running count and rolls the wheels to the value: wheels N - 2 down to 1, each reset, then rolled over
    // 0.5 s after 0.25 s + 0.1 s for each wheel before it in that order. The handle runs while a wheel rolls.
    TaskHandle AnimateCounter(uint64_t counterValue);
    // The symbol wheel i rolls to for the value on N wheels; empty for the outer wheels, which stay as they are.
    static std::string SymbolFor(uint64_t counterValue, int wheel, int wheels);

    // Scales the counter to 1 (ScaleUp) or 0 (ScaleDown) over `time` seconds; 0 sets it at once.
    void ScaleUp(float time) { ScaleTo(1, time); }
    void ScaleDown(float time) { ScaleTo(0, time); }

private:
    void ScaleTo(float scale, float time) {
        Tweens::KillTweensOf(GetNode());
        if (time > 0)
            Tweens::Scale(GetNode(), scale, time);
        else
            GetNode().SetLocalScale({scale, scale, scale});
    }
    TaskHandle count_;
};

// Builds a counter of `wheels` wheels of wheelSize each, side by side in the parent, wheel 0 on the right; throws
// std::invalid_argument below SlotCounter::kMinimumWheels.
SlotCounter& BuildSlotCounter(Node& parent, int wheels, Vec2 wheelSize);

}  // namespace quibb
