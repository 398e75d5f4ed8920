#pragma once
// On any button: a click of the pointer on its node plays the button-click sound.
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerClickHandler.h"

namespace quibb {

class ButtonClickSound : public Behaviour, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& /*data*/) override {
        if (GameShell::current) GameShell::current->Sounds().PlayButtonClickSound();
    }
};

}  // namespace quibb
