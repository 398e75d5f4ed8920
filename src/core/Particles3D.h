#pragma once
// The coin and diamond bursts that the currency operations fire: one scene object with a particle system for each,
// whose emission rate grows with the amount gained. The first instance in a scene serves every burst; a later copy
// removes its own scene object at once.
#include <cstdint>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class ParticleEmitter;

class Particles3D : public Behaviour {
public:
    // A closed integer range of the scene (an amount or an emission rate).
    struct MinMax {
        int32_t min = 0;
        int32_t max = 0;
    };

    static inline GameStatic<Particles3D*> instance{nullptr, "Particles3D::instance"};

    // Scene references and ranges.
    ParticleEmitter* coinsParticles = nullptr;
    ParticleEmitter* diamondParticles = nullptr;
    MinMax coinMinMaxValue, coinMinMaxParticles, diamondsMinMaxValue, diamondsMinMaxParticles;

    void Awake() override;
    void OnDestroy() override;

    // A burst for a gain of `value` coins or diamonds, with the 3D coins or diamonds sound. Nothing without an
    // instance.
    static void PlayCoins(int32_t value);
    static void PlayGems(int32_t value);

    // Where the value stands in its range, 0..1 (clamped). A range whose ends are equal is a step: 0 below it, else 1.
    static float Fraction(int32_t value, MinMax values);
    // The emission rate over time for a value: min + f x (max - min) of the particle range, truncated.
    static int EmissionRate(int32_t value, MinMax values, MinMax particles);

private:
    // The burst itself: the system on, restarted with the rate for the value.
    static float Play(ParticleEmitter* system, int32_t value, MinMax values, MinMax particles);
};

// Builds the burst object on its own canvas above the menus: coins or diamonds thrown up from below the screen that
// fall back through it.
Particles3D& BuildParticles3D(Node& canvas);

}  // namespace quibb
