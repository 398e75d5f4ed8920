#pragma once
// The floating mission button at the right edge of the screen, on its own canvas: it slides between shown (x 0),
// peeking (x 152.6) and hidden (x 230), 0.4 s a move, remembering the state it left so that RestorePrevious can
// go back to it; a tap while it is out opens the missions panel (the game core binds its tap). When a mission
// becomes claimable it spins its two backgrounds and sweeps its shine until the panel opens.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace quibb {

class Button;
class ShineBtnAnim;
class Tutorial;

class DailyMissionFloatButton : public Behaviour {
public:
    static constexpr float kShownX = 0;
    static constexpr float kPeekX = 152.6f;
    static constexpr float kHiddenX = 230;
    static constexpr float kMoveSeconds = 0.4f;

    // Scene references.
    Node* canvas = nullptr;
    Node* mainRT = nullptr;
    Button* btn = nullptr;
    Node* bgRed = nullptr;
    Node* bgShadow = nullptr;
    ShineBtnAnim* shine = nullptr;
    Tutorial* tutorial = nullptr;

    bool _visible = false;
    // 0 shown, 1 peeking, 2 hidden.
    int visibleState = 1;
    int previousState = 1;
    bool rotating = false;

    void Show(std::function<void()> a, bool skipChangeState, bool force);
    void Hide_Partial(float delay, bool force);
    void Hide_Full(float delay, bool force);
    void RestorePrevious(float delay);
    void Rotate();
    void Rotate_Stop();

    bool IsVisibleState() const { return visibleState == 0; }
    bool IsVisibleClick() const { return _visible; }
    bool IsRotating() const { return rotating; }
    bool IsRotatingTutorial() const;

private:
    Tween Move(float x, float delay);
    Tween move_;
};

}  // namespace quibb
