/*
 * Runs the particles on the CPU: each frame Update passes the frame's delta to Simulate, which
 * first ages and moves the live particles and then emits new ones. Particles born in a step
 * therefore keep their start values until the next step. Play resets the cycle's clock, rate carry
 * and burst index, which Simulate then advances together; Emit adds particles outside that
 * schedule.
 */
#include "platform/engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace quibb {

bool ParticleEmitter::UsesWorldSpace() const {
    if (!simulateInWorldSpace) return false;
    // The walk starts at the node itself, so its own canvas counts as well as an ancestor's.
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (n->GetCanvas()) return false;
    return true;
}

// Does nothing while already playing, so a restart needs Stop first. The bursts are copied here,
// and later edits to the public list take effect at the next Play that starts emission. Live
// particles stay.
void ParticleEmitter::Play() {
    controlled_ = true;
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    cycleBursts_ = bursts;
    std::stable_sort(cycleBursts_.begin(), cycleBursts_.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleEmitter::Stop() {
    controlled_ = true;
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::Start() {
    if (playOnAwake && !controlled_) Play();
}

void ParticleEmitter::Update() {
    Simulate(Engine::Get().GetTime().deltaTime);
}

float ParticleEmitter::Uniform(float lo, float hi) {
    // Equal or reversed bounds give lo without drawing from the random source; the distribution
    // needs lo <= hi.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(*rng_);
}

void ParticleEmitter::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = UsesWorldSpace() ? GetNode().WorldPosition() : Vec3{};
    const float angle = (directionDegrees + Uniform(-coneHalfAngleDegrees, coneHalfAngleDegrees)) * Mathf::Deg2Rad;
    const float speed = Uniform(startSpeedMin, startSpeedMax);
    p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
    // The floor keeps the division of age by lifetime in Simulate away from zero.
    p.lifetime = std::max(Uniform(startLifetimeMin, startLifetimeMax), 1e-4f);
    p.startSize = Uniform(startSizeMin, startSizeMax);
    p.startColor = Mathf::Lerp(startColorMin, startColorMax, Uniform(0, 1));
    p.size = p.startSize;
    p.color = p.startColor * colorAtStart;
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    // A negative or NaN step counts as zero; bursts due at the current time still fire.
    if (!(dt > 0)) dt = 0;
    // Age and move the live particles; the dead leave, the others keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so gravity already acts on this step's move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * Mathf::Lerp(1.0f, sizeAtEnd, t);
        p.color = p.startColor * Mathf::Lerp(colorAtStart, colorAtEnd, t);
        // Survivors slide down over the gaps the dead left, and the resize below cuts off the
        // tail.
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    if (!playing_) return;
    // A minimum length lets the loop below use up the step even when duration is zero.
    const float cycle = std::max(duration, 1e-3f);
    float t0 = cycleTime_;
    float t1 = cycleTime_ + dt;
    while (true) {
        // Frame steps add up in single precision; sixty steps of 1/60 s end a one-second cycle.
        const bool cycleEnds = t1 >= cycle - 1e-5f;
        const float end = cycleEnds ? cycle : t1;
        // Each burst fires once per cycle, on the step that reaches its time (one at the cycle's end included).
        while (nextBurst_ < cycleBursts_.size() &&
               (cycleBursts_[nextBurst_].time < end + 1e-5f || (cycleEnds && cycleBursts_[nextBurst_].time <= cycle)))
            Emit(cycleBursts_[nextBurst_++].count);
        // A rate that is not a finite number emits nothing (and never reaches the integer conversion below).
        const float rate = std::isfinite(rateOverTime) ? std::max(rateOverTime, 0.0f) : 0.0f;
        // The carry keeps fractions between steps: a rate of 10 at 1/60 s adds about 0.167, so a
        // particle appears roughly every sixth step. The cap keeps the conversion to int in range.
        rateCarry_ = std::min(rateCarry_ + rate * std::max(end - t0, 0.0f), 1.0e6f);
        const int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        if (!cycleEnds) {
            cycleTime_ = t1;
            return;
        }
        if (!looping) {
            playing_ = false;
            cycleTime_ = cycle;
            return;
        }
        // The rest of the step runs on into the next cycle: with a duration of 1 and t1 at 2.5,
        // two cycles end and the third stands at 0.5. The max covers a cycle ended slightly early
        // by the tolerance.
        t1 = std::max(t1 - cycle, 0.0f);
        t0 = 0;
        nextBurst_ = 0;
    }
}

}  // namespace quibb
