#pragma once
// The piggy bank's floating button at the screen edge, on its own canvas, and the piggy's rules. The piggy collects
// what the player loses (a losing paid ticket's price, the coin bet and diamond cost of a lost Bingo or Pyramid
// game) up to its caps; a side at its cap makes the piggy full, which the button shows with its gold fill, a steady
// spin and its shine. The button slides between shown (x 0), peeking (x 152.6) and hidden (x 230), 0.4 s a move,
// remembering the state it left so that RestorePrevious can go back to it; a tap while it is out opens the page
// (the game core binds its tap). The contents live in the player record and reach storage with its next save.
#include <cstdint>
#include <functional>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace quibb {

class Button;
class Image;
class PiggyBankPopupUI;
class ShineBtnAnim;

class PiggyBankFloatButton : public Behaviour {
public:
    static constexpr float kShownX = 0;
    static constexpr float kPeekX = 152.6f;
    static constexpr float kHiddenX = 230;
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kCoinRestY = -53.2f;
    static constexpr float kCoinDropFromY = 23;

    // The caps; remote values above 0 replace them at start-up.
    static inline GameStatic<uint64_t> PIGGY_COINS_LIMIT{100000, "PiggyBankFloatButton::PIGGY_COINS_LIMIT"};
    static inline GameStatic<uint64_t> PIGGY_DIAMONDS_LIMIT{50, "PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT"};

    // The level a side starts from (a new player, after a break): a tenth of its cap, truncated.
    static uint64_t RestartLevel(uint64_t cap);
    // Either side at or above its cap.
    static bool IsFull();

    // Scene references.
    Node* canvas = nullptr;
    Node* mainRT = nullptr;
    Button* btn = nullptr;
    Node* bgRed = nullptr;
    Node* bgShadow = nullptr;
    ShineBtnAnim* shine = nullptr;
    Node* goldMaskRT = nullptr;
    Image* smallCoin = nullptr;
    PiggyBankPopupUI* popup = nullptr;

    // 0 shown, 1 peeking, 2 hidden.
    int visibleState = 1;
    int previousState = 1;
    bool _visible = false;
    bool rotating = false;
    bool filledCoins = false;
    bool filledDiamonds = false;
    float maskMaxSizeY = 191;

    // Raises the contents to the restart levels and sets the look; again when the remote caps arrive.
    void Init();
    void AddLostCoins(uint64_t coins);
    void AddLostDiamonds(uint64_t diamonds);

    void Show(std::function<void()> a, bool skipChangeState, bool force, bool dontAnimSmallCoin = false);
    // A coin drops into the piggy: the button slides out, the coin falls in, and the button returns.
    void ShowCoinAnim(bool skipChangeState = false, bool force = false);
    void Hide_Partial(float delay, bool force);
    void Hide_Full(float delay, bool force);
    void RestorePrevious(float delay);
    void Rotate();
    void Rotate_Stop();
    // The look after a break: not full, no spin.
    void ResetAfterBreak();

    bool IsVisibleState() const { return visibleState == 0; }
    bool IsVisibleClick() const { return _visible; }
    bool IsRotating() const { return rotating; }
    bool GoldMaskFull() const;

private:
    // The look follows the contents: full (gold fill, spin) or not.
    void ApplyLook();
    void SetGoldMask(float height);
    Tween Move(float x, float delay);
    Tween move_;
};

}  // namespace quibb
