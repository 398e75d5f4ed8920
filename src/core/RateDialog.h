#pragma once
// The rating dialog. Placeholder until dialogs are built.
#include "platform/engine/Node.h"

namespace quibb {

class RateDialog : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
    void Show() {}
};

}  // namespace quibb
