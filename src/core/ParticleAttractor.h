#pragma once
// Pulls the live particles of a system to a target after every frame's updates. One running cursor, shared by all
// particles and all frames and never reset, decides how far each particle moves: cursor := (cursor - threshold) x
// multiplier, with multiplier = 1 / (1 - threshold), and the particle moves toward the target by min(cursor^2, 1)
// of the way, its velocity zeroed. With the default threshold of 1 the multiplier is infinite and every live
// particle lands on the target each frame. The S key sets the buffer and the multiplier up again.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class ParticleAttractor : public Behaviour {
public:
    // Scene references and settings.
    ParticleEmitter* AffectedParticles = nullptr;
    float ActivationTreshold = 1;
    Node* targetTransform = nullptr;

    // Working state.
    std::vector<Particle> m_rParticlesArray;
    bool m_bWorldPosition = false;
    float m_fCursorMultiplier = 1;
    float m_fCursor = 0;
    Vec3 target{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The buffer sized to the system's maximum count, its simulation space, and the multiplier from the threshold.
    void Setup();
    // One pass over the live particles (what runs after every frame's updates).
    void Apply();

private:
    TaskHandle late_;
};

}  // namespace quibb
