#pragma once
// A row of digit wheels that roll to a value. For now it offers its show and hide scale; the wheels and their
// count come with the widgets.
#include "platform/engine/Node.h"
#include "platform/engine/Tweens.h"

namespace quibb {

class SlotCounter : public Behaviour {
public:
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
};

}  // namespace quibb
