#pragma once
// Asks before a running Bingo or Pyramid game is left: a dimmed background, a panel that slides in from above with
// the game's title and text, a confirm and a cancel button. The back key of the running game shows it and sets what
// confirming does; cancelling only closes it, and the state machine closes it when the state changes.
#include <functional>

#include "core/DialogMotion.h"
#include "platform/engine/Node.h"

namespace quibb {

class CancelGameDialog : public Behaviour, public ModalDialogParts {
public:
    void Start() override;
    // The Bingo form (true) or the Pyramid form (false). Shown again while it closes, it stays up.
    void Show(bool bingo);
    void Hide(float time);
    bool IsVisible() const;
    // What confirming does (nothing when the action is empty); replaces the earlier action.
    void SetYesClick(std::function<void()> action);
};

}  // namespace quibb
