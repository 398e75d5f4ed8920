#pragma once
// The consent dialog: one button that accepts and closes it. Its button switches the UI block on, fades the whole
// dialog out and shrinks it away, then hides it. The game controller hides it at start and when start-up completes;
// only its consent prompt shows it.
#include "platform/engine/Node.h"

namespace quibb {

class Button;
class CanvasGroup;

class LoginDialog : public Behaviour {
public:
    static constexpr float kCloseTime = 0.35f;

    // Scene references: the button, the canvas (a node with its own canvas and canvas group) and the box that
    // shrinks away.
    Button* loginOffline = nullptr;
    Node* c = nullptr;
    CanvasGroup* cg = nullptr;
    Node* panel = nullptr;

    void Start() override;
    // Shown again after closing, it comes back whole: the close's fade and shrink are undone.
    void Show();
    void Hide();
    bool IsShown() const;

private:
    void Close();
};

}  // namespace quibb
