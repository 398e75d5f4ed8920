#pragma once
// Builds the main scene: every component of the running game in a fixed order, with its references wired, and
// the shell's screens (backdrops, top bar, main menu, bottom panel, loading overlay, block layer). The statics that
// point into it are cleared when the scene goes, so each new scene starts fresh.
#include "platform/engine/Node.h"

namespace quibb {

class GameController;

class MainScene {
public:
    // Builds the scene under root; returns the game controller.
    static GameController& Build(Node& root);
};

// Puts every game static back to its initial value when the main scene is destroyed, so the next main scene
// starts from the defaults.
class MainSceneLifetime : public Behaviour {
public:
    void OnDestroy() override;
};

}  // namespace quibb
