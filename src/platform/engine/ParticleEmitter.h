#pragma once
// A particle system as a component: CPU simulation of burst and rate emission with lifetime, speed, a direction
// cone in the XY plane, gravity, and size and colour over each particle's life. The live particles are exposed for
// drawing (and for effects that move them, such as an attractor).
//
// Emission runs in cycles of `duration` seconds: `rateOverTime` particles per second spread evenly, plus the
// bursts of the cycle; a looping system starts the next cycle, a non-looping one stops emitting after the first.
// Stop ends emission and lets the live particles finish; Clear removes them.
#include <random>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace quibb {

struct Particle {
    // In world units: world space when the emitter simulates in world space, else relative to its node.
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor{};
    // Current values, updated every step from the start values and the over-life settings.
    float size = 1;
    Color color{};
};

class ParticleEmitter : public Behaviour {
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
    };

    // Emission.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    // Start values; each particle picks uniformly between min and max.
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSizeMin = 1, startSizeMax = 1;
    Color startColorMin = Color::White(), startColorMax = Color::White();
    // Direction of emission in the XY plane, in degrees (90 = up), and the cone's half angle (180 = all round).
    float directionDegrees = 90;
    float coneHalfAngleDegrees = 25;
    // Acceleration in units per second squared, e.g. (0, -9.81, 0).
    Vec3 gravity{};
    // Over life (linear from start to end of each particle's life): size factor and colour factor.
    float sizeAtEnd = 1;
    Color colorAtStart = Color::White(), colorAtEnd = Color::White();
    // Particles keep their world position when the node moves (world space) or move with it (local space).
    // Under a canvas they always live in the node's local units, which the canvas layout places on screen.
    bool simulateInWorldSpace = true;
    // Whether particle positions are world positions: simulateInWorldSpace on a node outside any canvas.
    bool UsesWorldSpace() const;

    void Play();
    // Ends emission; live particles run out their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits count particles now (within maxParticles), whether playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or still holding live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    const std::vector<Particle>& Particles() const { return particles_; }
    std::vector<Particle>& Particles() { return particles_; }

    // The random source for the start values; nullptr restores the emitter's own (seeded with a fixed value).
    void SetRandomSource(std::mt19937* source) { rng_ = source ? source : &ownRng_; }

    // Advances the simulation by dt seconds (Update does this with the frame's delta).
    void Simulate(float dt);

    void Start() override;
    void Update() override;

private:
    void EmitOne();
    float Uniform(float lo, float hi);

    std::vector<Particle> particles_;
    std::mt19937 ownRng_{12345u};
    std::mt19937* rng_ = &ownRng_;
    bool playing_ = false;
    // Set by Play or Stop before the first frame, so playOnAwake does not overrule the caller.
    bool controlled_ = false;
    std::vector<Burst> cycleBursts_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace quibb
