/*
 * Turns a gain into a burst: the amount's place in its range sets an emission rate, and the
 * emitter is restarted with it. The static calls reach the emitters through the instance that
 * Awake claims and OnDestroy gives up.
 */
#include "core/Particles3D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "platform/base/Log.h"
#include "platform/engine/ParticleEmitter.h"

namespace quibb {

void Particles3D::Awake() {
    if (instance && instance != this) {
        GetNode().Destroy();
        return;
    }
    instance = this;
}

void Particles3D::OnDestroy() {
    // A duplicate being destroyed must not clear the first instance's claim.
    if (instance == this) instance = nullptr;
}

float Particles3D::Fraction(int32_t value, MinMax values) {
    // 64-bit, because the difference of two int32 ends can overflow.
    const int64_t span = int64_t{values.max} - values.min;
    if (span == 0) return value < values.min ? 0.0f : 1.0f;
    const double f = static_cast<double>(int64_t{value} - values.min) / static_cast<double>(span);
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

int Particles3D::EmissionRate(int32_t value, MinMax values, MinMax particles) {
    const float f = Fraction(value, values);
    // For coins, 25050 in 100..50000 gives f = 0.5, and 24..160 then gives a rate of 92.
    const double rate = particles.min + static_cast<double>(f) * (double{1} * particles.max - particles.min);
    return static_cast<int>(std::trunc(rate));
}

float Particles3D::Play(ParticleEmitter* system, int32_t value, MinMax values, MinMax particles) {
    const float f = Fraction(value, values);
    if (!system) return f;
    // The builder leaves the emitter's node inactive, so the first burst has to switch it on.
    if (!system->GetNode().ActiveSelf()) system->GetNode().SetActive(true);
    system->Stop();
    system->Clear();
    system->rateOverTime = static_cast<float>(EmissionRate(value, values, particles));
    system->Play();
    return f;
}

void Particles3D::PlayCoins(int32_t value) {
    Particles3D* p = instance;
    if (!p) return;
    Play(p->coinsParticles, value, p->coinMinMaxValue, p->coinMinMaxParticles);
    // The sound plays even when the emitter is null, since Play then only returns the fraction.
    if (GameShell::current) GameShell::current->Sounds().PlayCoins3D();
}

void Particles3D::PlayGems(int32_t value) {
    Particles3D* p = instance;
    if (!p) return;
    const float f = Play(p->diamondParticles, value, p->diamondsMinMaxValue, p->diamondsMinMaxParticles);
    Log::Info("PlayGems: " + std::to_string(f));
    if (GameShell::current) GameShell::current->Sounds().PlayDiamonds3D();
}

}  // namespace quibb
