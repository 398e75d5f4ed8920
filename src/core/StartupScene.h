#pragma once
// The boot scene's component (build index 0): shows the logo while the main scene (build index 1) loads in the
// background, and lets the main scene in once the load has nearly finished and the logo has been up for about a
// second. It also starts the two facilities every later scene relies on: the tweens (room for 550 tweens and 50
// sequences) and the localisation.
#include <memory>

#include "platform/engine/Behaviour.h"

namespace quibb {

class Node;
class ParticleEmitter;
struct AsyncOperation;

class StartupScene : public Behaviour {
public:
    static constexpr int MainSceneBuildIndex = 1;

    // The logo's group (the node that holds the canvas group), faded in.
    Node* canvasGroup = nullptr;
    // The logo's particle effect.
    ParticleEmitter* ps = nullptr;
    // Set when the logo has been shown long enough.
    bool canActivate = false;
    // Game time when the logo sequence started.
    float startTime = 0;

    void Start() override;

    // The background load of the main scene, once started (nullptr before).
    const std::shared_ptr<AsyncOperation>& Load() const { return load_; }

    // Builds the boot scene under root: the backdrop, the glossy logo with its glow and sparkle, and this
    // component wired to them.
    static StartupScene& Build(Node& root);

private:
    void RunLoadSequence();
    void RunLogoSequence();

    std::shared_ptr<AsyncOperation> load_;
};

}  // namespace quibb
