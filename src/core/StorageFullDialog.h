#pragma once
// Tells the player the disk is full and offers to save again: a dimmed background, a panel that slides in from
// above, a confirm and a cancel button. The game controller binds the confirm button once at start-up (hide, then
// save the record and the opened-tickets file again); cancel only closes it. It can open more than once: each Show
// restarts its motion, a running hide included.
#include <functional>

#include "platform/engine/Node.h"

namespace quibb {

class Button;
class Graphic;

class StorageFullDialog : public Behaviour {
public:
    // Scene references: the dialog's canvas, its dimming background, the panel and the two buttons.
    Node* canvas = nullptr;
    Graphic* background = nullptr;
    Node* panel = nullptr;
    Button* yesBtn = nullptr;
    Button* cancelBtn = nullptr;
    // Where the panel waits above the screen before its first show (shown, its anchored height is 0); a hide sends
    // it to the canvas's height.
    float hiddenHeight = 1920;

    void Start() override;
    bool IsVisible() const;
    void Show();
    void Hide(float time);
    void SetYesClick(std::function<void()> action);
};

}  // namespace quibb
