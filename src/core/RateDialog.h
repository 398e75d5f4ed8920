#pragma once
// Asks the player to rate the game: a dimmed background, a panel that slides in from above, a confirm and a cancel
// button. The game controller's rating prompt shows it and sets both answers; the dialog only presents, moves and
// reports. While it is hidden its canvas takes no rays.
#include <functional>

#include "core/DialogMotion.h"
#include "platform/engine/Node.h"

namespace quibb {

class RateDialog : public Behaviour, public ModalDialogParts {
public:
    void Start() override;
    // Shown again while it closes, it stays up.
    void Show();
    void Hide(float time);
    bool IsVisible() const;
    // What each answer does (nothing when the action is empty); each replaces the earlier action.
    void SetYesClick(std::function<void()> action);
    void SetNoClick(std::function<void()> action);

private:
    // The canvas's hit test (`gr`): on while the dialog is up.
    void SetHitTest(bool on);
};

}  // namespace quibb
