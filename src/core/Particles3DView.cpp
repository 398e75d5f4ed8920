// The coin and diamond bursts' scene object.
#include "core/Particles3D.h"
#include "core/UiKit.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"

namespace quibb {

namespace {

// Above the menus, the panels and the big-win screen; under the banners, the loading overlay and the dialogs.
constexpr const char* kLayer = "AdLoader";
constexpr int kOrder = 35;

// A shower thrown up from below the screen's bottom edge that falls back through it; a burst lasts half a second
// of emission, so the rate sets how many pieces fly.
ParticleEmitter& Shower(Node& parent, const char* name, const char* art, float sizeMin, float sizeMax) {
    ParticleRenderer& r = parent.AddChild<ParticleRenderer>(name);
    r.SetSortingLayer(kLayer);
    r.SetSortingOrder(kOrder);
    r.SetArt(art);
    UiKit::Place(r, UiKit::Bottom, {0, -120});
    ParticleEmitter& e = r.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.looping = false;
    e.simulateInWorldSpace = false;
    e.duration = 0.5f;
    e.maxParticles = 160;
    e.startLifetimeMin = 2.0f;
    e.startLifetimeMax = 2.6f;
    e.startSpeedMin = 1900;
    e.startSpeedMax = 2600;
    e.startSizeMin = sizeMin;
    e.startSizeMax = sizeMax;
    e.directionDegrees = 90;
    e.coneHalfAngleDegrees = 24;
    e.gravity = {0, -2100, 0};
    e.sizeAtEnd = 0.8f;
    r.SetActive(false);
    return e;
}

}  // namespace

Particles3D& BuildParticles3D(Node& canvas) {
    Node& root = UiKit::MakeCanvas(canvas, "Particles3D", kLayer, kOrder);
    root.AddCanvas().SetReceivesRays(false);
    Particles3D& burst = root.AddComponent<Particles3D>();
    burst.coinsParticles = &Shower(root, "CoinsBurst", "coin", 70, 110);
    burst.diamondParticles = &Shower(root, "DiamondsBurst", "diamond", 64, 100);
    // From a small gain to a big one: 12 to 80 coins, 10 to 60 diamonds a burst.
    burst.coinMinMaxValue = {100, 50000};
    burst.coinMinMaxParticles = {24, 160};
    burst.diamondsMinMaxValue = {1, 100};
    burst.diamondsMinMaxParticles = {20, 120};
    return burst;
}

}  // namespace quibb
