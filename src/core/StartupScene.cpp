#include "core/StartupScene.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "core/GameSounds.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "platform/outside/GameServices.h"
#include "platform/outside/NotificationCenter.h"
#include "platform/text/Localization.h"

namespace quibb {

namespace {

// "Wait one frame" from a component's Start or Update: the scheduler pass of this frame counts as the first, so
// the action runs in the next frame's pass.
constexpr int OneFrameFromStart = 2;

std::string ShortestFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

void StartupScene::Start() {
    // The sounds are made while the logo shows, so the main scene's first frames find them made; the logo's
    // drawings are made before its fade begins.
    GameSounds::MakeSoundsAhead();
    if (canvasGroup) Engine::Get().UI().PrepareDrawings(*canvasGroup);
    RunLoadSequence();
    RunLogoSequence();
}

void StartupScene::RunLoadSequence() {
    Engine& engine = Engine::Get();
    engine.GetScheduler().AfterFrames(*this, OneFrameFromStart, [this] {
        Engine& e = Engine::Get();
        e.Tweens().SetCapacity(TweenManager::kDefaultTweenCapacity, TweenManager::kDefaultSequenceCapacity);
        Localization& loc = Localization::Shared();
        if (!loc.IsInitialized()) {
            Localization::Options options;
            if (Paths::HasDataDir()) options.dataDir = Paths::DataDir().string();
            loc.Init(options);
        }
        // The side stores are opened while the logo shows, one a frame: a first opening makes their files and
        // switches them to their journal (several waits on the disk), which the main scene's first frames must not
        // wait for.
        e.GetScheduler().AfterFrames(*this, 1, [] { LocalGameServices::Shared(); });
        e.GetScheduler().AfterFrames(*this, 2, [] { LocalNotificationCenter::Shared(); });
        e.GetScheduler().After(*this, 0.15f, [this] {
            Engine& e2 = Engine::Get();
            load_ = e2.Scenes().LoadSceneAsync(MainSceneBuildIndex);
            load_->allowSceneActivation = false;
            // Each frame: first wait for the load to reach 0.9, then (in the same frame once it has) for the
            // logo to have been shown long enough, then let the main scene in.
            auto load = load_;
            auto reached = std::make_shared<bool>(false);
            e2.GetScheduler().EveryFrame(*this, [this, load, reached] {
                if (!*reached) {
                    if (load->progress < 0.9f) return true;
                    *reached = true;
                }
                if (!canActivate) return true;
                load->allowSceneActivation = true;
                return false;
            });
        });
    });
}

void StartupScene::RunLogoSequence() {
    Engine& engine = Engine::Get();
    // Collecting garbage has no counterpart here: memory is freed as it goes.
    startTime = static_cast<float>(engine.GetTime().time);
    engine.GetScheduler().AfterFrames(*this, OneFrameFromStart, [this] {
        if (canvasGroup) {
            canvasGroup->AddCanvasGroup().SetAlpha(0);
            Tweens::KillTweensOf(*canvasGroup);
        }
        if (ps) ps->Stop();
        if (canvasGroup) Tweens::Fade(*canvasGroup, 1, 0.2f);
        if (ps) ps->Play();
        Engine& e = Engine::Get();
        const float remaining = std::clamp(startTime + 1 - static_cast<float>(e.GetTime().time), 0.0f, 1.0f);
        Log::Info("StartupScene(2): " + ShortestFloat(remaining));
        e.GetScheduler().After(*this, remaining, [this] { canActivate = true; });
    });
}

StartupScene& StartupScene::Build(Node& root) {
    // Everything is laid out in the 1080 x 1920 reference canvas, centred, so any window shape keeps the logo
    // in the middle of the backdrop.
    Node& canvasNode = root.AddChild<Node>("Canvas");
    Canvas& canvas = canvasNode.AddCanvas();
    canvas.SetMatchWidthOrHeight(0.5f);
    auto stretch = [](Node& n) {
        n.SetAnchorMin({0, 0});
        n.SetAnchorMax({1, 1});
        n.SetSizeDelta({0, 0});
    };
    stretch(canvasNode);

    Panel& backdrop = canvasNode.AddChild<Panel>("Backdrop");
    backdrop.SetGradient(Color::FromHex(0x1B1140), Color::FromHex(0x3A1C71));
    backdrop.SetRaycastTarget(false);
    stretch(backdrop);
    // Oversized, so letterboxing or an odd window shape never shows an edge.
    backdrop.SetSizeDelta({400, 400});

    Node& logoGroup = canvasNode.AddChild<Node>("Logo");
    logoGroup.SetSizeDelta({1080, 1080});
    logoGroup.SetAnchoredPosition({0, 80});
    logoGroup.AddCanvasGroup().SetAlpha(0);  // shown by the fade, never before it

    Image& glow = logoGroup.AddChild<Image>("Glow");
    glow.SetSprite(ArtCatalog::SpriteFor("glow"));
    glow.SetColor(Color::FromHex(0xFFD54A, 0.28f));
    glow.SetSizeDelta({1000, 760});
    glow.SetRaycastTarget(false);

    Image& logo = logoGroup.AddChild<Image>("LogoImage");
    logo.SetSprite(ArtCatalog::SpriteFor("logo"));
    logo.SetSizeDelta({900, 420});
    logo.SetRaycastTarget(false);

    // The sparkle is a world-space particle system over the logo, drawn above the canvas. World units: the
    // camera shows 10 units over the screen's height, the canvas 1920 reference units.
    constexpr float unitsPerReference = 10.0f / 1920.0f;
    ParticleRenderer& sparkle = root.AddChild<ParticleRenderer>("Sparkle");
    // It springs from the star that dots the i.
    sparkle.SetLocalPosition({20 * unitsPerReference, 170 * unitsPerReference, 0});
    ParticleEmitter& emitter = sparkle.AddComponent<ParticleEmitter>();
    emitter.playOnAwake = false;
    emitter.looping = true;
    emitter.duration = 1;
    emitter.rateOverTime = 16;
    emitter.bursts = {{0, 10}};
    emitter.maxParticles = 80;
    emitter.startLifetimeMin = 0.7f;
    emitter.startLifetimeMax = 1.3f;
    emitter.startSpeedMin = 140 * unitsPerReference;
    emitter.startSpeedMax = 420 * unitsPerReference;
    emitter.startSizeMin = 40 * unitsPerReference;
    emitter.startSizeMax = 110 * unitsPerReference;
    emitter.coneHalfAngleDegrees = 180;
    emitter.startColorMin = Color::FromHex(0xFFF0A8);
    emitter.startColorMax = Color::White();
    emitter.sizeAtEnd = 0.3f;
    emitter.colorAtStart = Color::White();
    emitter.colorAtEnd = Color::White().WithAlpha(0);
    emitter.simulateInWorldSpace = true;

    StartupScene& scene = root.AddComponent<StartupScene>();
    scene.canvasGroup = &logoGroup;
    scene.ps = &emitter;
    return scene;
}

}  // namespace quibb
