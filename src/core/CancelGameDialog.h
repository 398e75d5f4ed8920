#pragma once
// The cancel-game dialog. Placeholder until dialogs are built.
#include <functional>

#include "platform/engine/Node.h"

namespace quibb {

class CancelGameDialog : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
    void Show(bool /*bingo*/) {}
    void SetYesClick(std::function<void()> /*action*/) {}
};

}  // namespace quibb
