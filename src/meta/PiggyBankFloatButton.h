#pragma once
// The piggy-bank float button. Placeholder until built.
#include <cstdint>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class PiggyBankFloatButton : public Behaviour {
public:
    static inline GameStatic<int> PIGGY_COINS_LIMIT{0, "PiggyBankFloatButton::PIGGY_COINS_LIMIT"};
    static inline GameStatic<int> PIGGY_DIAMONDS_LIMIT{0, "PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT"};
    void Init() {}
    // A lost price goes into the piggy bank once it is built.
    void AddLostCoins(uint64_t /*coins*/) {}
    void AddLostDiamonds(uint64_t /*diamonds*/) {}
    void ShowCoinAnim() {}
    void Hide_Partial(float /*time*/, bool /*skipState*/) {}
    void Hide_Full(float /*time*/, bool /*skipState*/) {}
    void RestorePrevious(float /*time*/) {}
    // Whether the button is fully out (not only peeking); its canvas stays off until the button is built.
    bool IsFullyShown() const { return false; }
    void Show(bool /*skipState*/, bool /*force*/) {}
    Node* canvas = nullptr;
};

}  // namespace quibb
