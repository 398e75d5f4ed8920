#pragma once
// The piggy-bank float button. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class PiggyBankFloatButton : public Behaviour {
public:
    static inline int PIGGY_COINS_LIMIT = 0;
    static inline int PIGGY_DIAMONDS_LIMIT = 0;
    void Init() {}
    void Hide_Partial(float /*time*/, bool /*skipState*/) {}
    void Hide_Full(float /*time*/, bool /*skipState*/) {}
    void RestorePrevious(float /*time*/) {}
    Node* canvas = nullptr;
};

}  // namespace quibb
