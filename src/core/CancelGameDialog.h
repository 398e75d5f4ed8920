#pragma once
// The cancel-game dialog. Placeholder until dialogs are built.
#include "platform/engine/Node.h"

namespace quibb {

class CancelGameDialog : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
};

}  // namespace quibb
