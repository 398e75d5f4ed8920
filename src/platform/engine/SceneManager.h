#pragma once
// Scenes by build index, loaded in the background with activation held back. (Filled in by the scene work.)

namespace quibb {

class SceneManager {
public:
    // Advances background loads and activates those allowed to.
    void Tick();
};

}  // namespace quibb
