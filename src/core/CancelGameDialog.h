#pragma once
// Asks before a running Bingo or Pyramid game is left: a dimmed background, a panel that slides in from above with
// the game's title and text, a confirm and a cancel button. The back key of the running game shows it and sets what
// confirming does; cancelling only closes it, and the state machine closes it when the state changes.
#include <functional>

#include "platform/engine/Node.h"

namespace quibb {

class Button;
class Graphic;
class Label;

class CancelGameDialog : public Behaviour {
public:
    // Scene references: the panel, the canvas, the dimming background, the two buttons, the title and the body.
    Node* rt = nullptr;
    Node* c = nullptr;
    Graphic* fadeBg = nullptr;
    Button* yesBtn = nullptr;
    Button* noBtn = nullptr;
    Label* titleText = nullptr;
    Label* testText = nullptr;
    // Where the panel waits above the screen before its first show; a hide sends it to the canvas's height.
    float hiddenHeight = 1920;

    void Start() override;
    // The Bingo form (true) or the Pyramid form (false). Shown again while it closes, it stays up.
    void Show(bool bingo);
    void Hide(float time);
    bool IsVisible() const;
    // What confirming does (nothing when the action is empty); replaces the earlier action.
    void SetYesClick(std::function<void()> action);
};

}  // namespace quibb
