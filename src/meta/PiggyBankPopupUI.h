#pragma once
// The piggy-bank page. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class PiggyBankPopupUI : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Hide(float /*time*/) {}
};

}  // namespace quibb
