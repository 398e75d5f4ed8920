/*
 * Copies the live particles, moves the copy and writes it back whole, in a task that Start
 * registers and OnDestroy cancels. Setup must run before Apply, which relies on its multiplier and
 * simulation space.
 */
#include "core/ParticleAttractor.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace quibb {

void ParticleAttractor::Awake() {
    Setup();
}

void ParticleAttractor::Start() {
    late_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        Apply();
        return true;
    });
}

void ParticleAttractor::Update() {
    if (Engine::Get().GetInput().GetKeyDown(Key::S)) Setup();
}

void ParticleAttractor::OnDestroy() {
    late_.Cancel();
}

void ParticleAttractor::Setup() {
    if (!AffectedParticles) return;
    m_rParticlesArray.reserve(static_cast<size_t>(std::max(0, AffectedParticles->maxParticles)));
    m_bWorldPosition = AffectedParticles->UsesWorldSpace();
    m_fCursorMultiplier = 1.0f / (1.0f - ActivationTreshold);
}

void ParticleAttractor::Apply() {
    if (!AffectedParticles || !IsActiveAndEnabled()) return;
    std::vector<Particle>& live = AffectedParticles->Particles();
    m_rParticlesArray.assign(live.begin(), live.end());
    target = targetTransform ? Vec3{targetTransform->WorldPosition().x, targetTransform->WorldPosition().y, 0} : Vec3{};
    // Local-space particles are placed relative to the emitter, so the target is made relative
    // too.
    if (!m_bWorldPosition) target = target - AffectedParticles->GetNode().WorldPosition();
    for (Particle& p : m_rParticlesArray) {
        // Advances once per particle. A threshold of 0.5 gives a multiplier of 2 and cursors of
        // -1, then -3, so t is 1 for both; a threshold of 0 leaves the cursor at 0 and nothing
        // moves.
        m_fCursor = (m_fCursor - ActivationTreshold) * m_fCursorMultiplier;
        p.velocity = {};
        const float t = std::min(m_fCursor * m_fCursor, 1.0f);
        p.position = p.position + (target - p.position) * t;
    }
    live.assign(m_rParticlesArray.begin(), m_rParticlesArray.end());
}

}  // namespace quibb
