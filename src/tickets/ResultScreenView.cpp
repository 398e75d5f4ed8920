// The big-win screen's scene content: the dim that takes its taps, the light burst, one title animation per shown
// step, the four particle effects, the counting prize and the tap hint, all on a canvas of their own above the
// menus and under the ad dim, the banners and the dialogs.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/LocalizedText.h"
#include "core/UiKit.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/KeyframeAnimator.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/PointerClickHandler.h"
#include "tickets/ResultScreenNew2.h"

namespace quibb {

namespace {

// The screen's sorting: its canvas and its particle renderers share it, so they interleave in tree order.
constexpr const char* kLayer = "AdLoader";
constexpr int kOrder = 30;
// Where the titles stand, and the prize below them (canvas units from the centre).
constexpr float kTitleY = 330;
constexpr float kPrizeY = -150;

// Passes the dim's taps to the screen.
class ResultScreenTap : public Behaviour, public PointerClickHandler {
public:
    explicit ResultScreenTap(ResultScreenNew2& screen) : screen_(screen) {}
    void OnPointerClick(const PointerEventData& data) override { screen_.EventClick(data); }

private:
    ResultScreenNew2& screen_;
};

struct StepLook {
    const char* term;
    Color top, bottom;
    Color text;
};

// One look per animation (steps 0 to 3, then 5 to 9): each a little louder than the one before.
const std::array<StepLook, ResultScreenNew2::kAnimationCount> kLooks = {{
    {"RESULT_CASHBACK", Color::FromHex(0x34C759), Color::FromHex(0x1E8E34), UiKit::Text},
    {"RESULT_BIG_WIN", Color::FromHex(0x3D7BF7), Color::FromHex(0x2553C9), UiKit::Text},
    {"RESULT_SUPER_WIN", Color::FromHex(0x22C1C3), Color::FromHex(0x12888A), UiKit::Text},
    {"RESULT_HUGE_WIN", Color::FromHex(0x9B5CF6), Color::FromHex(0x6A2FC9), UiKit::Text},
    {"RESULT_MEGA_WIN", Color::FromHex(0xFF9F1C), Color::FromHex(0xE0680A), UiKit::Text},
    {"RESULT_EPIC_WIN", Color::FromHex(0xF0468C), Color::FromHex(0xB81E62), UiKit::Gold},
    {"RESULT_ULTRA_WIN", Color::FromHex(0xE84545), Color::FromHex(0x9E1F2C), UiKit::Gold},
    {"RESULT_SUPERNOVA", Color::FromHex(0x3EC6FF), Color::FromHex(0x1877B5), UiKit::Gold},
    {"RESULT_JACKPOT", Color::FromHex(0xFFD54A), Color::FromHex(0xE0900A), UiKit::Text},
}};

void AddScale(AnimationState& s, const std::string& path, const std::vector<Keyframe>& keys) {
    s.tracks.push_back({path, AnimatedProperty::ScaleX, keys});
    s.tracks.push_back({path, AnimatedProperty::ScaleY, keys});
}

// One title: a glow, a pill ribbon with the step's name and stars around it. Its animation pops it in and settles
// by 0.9 s (where the screen freezes it), then leaves by growing and fading out.
KeyframeAnimator& BuildTitle(Node& parent, int a) {
    const StepLook& look = kLooks[static_cast<size_t>(a)];
    Node& n = parent.AddChild<Node>("ResultAnim" + std::to_string(a));
    n.SetSizeDelta({1080, 600});
    UiKit::Place(n, UiKit::Center, {0, kTitleY});

    Image& glow = UiKit::MakeIcon(n, "Glow", "glow", {980, 760});
    glow.SetColor(look.top.WithAlpha(0.55f));
    glow.SetRaycastTarget(false);

    const float width = 760 + 22.0f * static_cast<float>(a);
    Panel& ribbon = n.AddChild<Panel>("Ribbon");
    ribbon.SetGradient(look.top, look.bottom);
    ribbon.SetCornerRadius(96);
    ribbon.SetBorderColor(UiKit::PanelBorder);
    ribbon.SetBorderWidth(8);
    ribbon.SetRaycastTarget(false);
    ribbon.SetSizeDelta({width, 200});
    UiKit::Place(ribbon, UiKit::Center);
    Label& title = UiKit::MakeLabel(ribbon, "Title", "", 92 + 3.0f * static_cast<float>(a), true, look.text);
    title.SetOutlineWidth(5);
    title.SetOutlineColor(UiKit::BackdropTop);
    // The ribbon has room for two lines of a long title.
    UiKit::BestFit(title);
    UiKit::Stretch(title, 24);
    title.AddComponent<LocalizedText>(look.term, true);

    AnimationState state;
    state.name = "Show";
    AddScale(state, "", {{0, 0}, {0.3f, 1.18f}, {0.5f, 0.94f}, {0.7f, 1.04f}, {0.9f, 1}, {1.2f, 1.45f}});
    state.tracks.push_back({"", AnimatedProperty::Alpha, {{0, 0}, {0.15f, 1}, {0.9f, 1}, {1.2f, 0}}});
    state.tracks.push_back({"", AnimatedProperty::RotationZ, {{0, -12}, {0.3f, 4}, {0.55f, -2}, {0.75f, 0}}});
    AddScale(state, "Glow", {{0, 0.3f}, {0.5f, 1.15f}, {0.9f, 1}});

    // More stars for bigger steps, on an ellipse round the ribbon, popping in one after another.
    const int stars = 2 + a;
    for (int k = 0; k < stars; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(stars) + 0.35f;
        const float size = 70 + 12.0f * static_cast<float>(k % 3);
        Image& star = UiKit::MakeIcon(n, "Star" + std::to_string(k), "star", {size, size});
        star.SetRaycastTarget(false);
        UiKit::Place(star, UiKit::Center, {std::cos(angle) * (width / 2 + 30), std::sin(angle) * 165});
        const float t = 0.2f + 0.6f * static_cast<float>(k) / static_cast<float>(stars);
        AddScale(state, "Star" + std::to_string(k), {{t, 0}, {t + 0.15f, 1.3f}, {t + 0.3f, 1}});
    }

    KeyframeAnimator& anim = n.AddComponent<KeyframeAnimator>();
    anim.AddState(std::move(state));
    return anim;
}

ParticleEmitter& Effect(Node& parent, const char* name, Vec2 at, const char* art) {
    ParticleRenderer& r = parent.AddChild<ParticleRenderer>(name);
    r.SetSortingLayer(kLayer);
    r.SetSortingOrder(kOrder);
    r.SetArt(art);
    UiKit::Place(r, UiKit::Center, at);
    ParticleEmitter& e = r.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.simulateInWorldSpace = false;
    r.SetActive(false);
    return e;
}

// A firework: a ring of sparks every 1.1 s that falls a little and fades.
void Firework(ParticleEmitter& e, Color a, Color b) {
    e.duration = 1.1f;
    e.rateOverTime = 0;
    e.bursts = {{0.05f, 44}};
    e.maxParticles = 200;
    e.startLifetimeMin = 0.8f;
    e.startLifetimeMax = 1.3f;
    e.startSpeedMin = 300;
    e.startSpeedMax = 560;
    e.startSizeMin = 55;
    e.startSizeMax = 95;
    e.startColorMin = a;
    e.startColorMax = b;
    e.coneHalfAngleDegrees = 180;
    e.gravity = {0, -260, 0};
    e.sizeAtEnd = 0.3f;
    e.colorAtEnd = Color::White().WithAlpha(0);
}

}  // namespace

void BuildResultScreen(Node& mainCanvas, ResultScreenNew2& screen) {
    Node& root = UiKit::MakeCanvas(mainCanvas, "ResultScreenCanvas", kLayer, kOrder, false);
    screen.c = &root;

    Panel& dim = UiKit::MakeDim(root, "ResultScreenBG", 0);
    dim.AddComponent<ResultScreenTap>(screen);
    screen.fadeBG = &dim;

    Image& rays = UiKit::MakeIcon(root, "Rays", "rays", {1500, 1500});
    rays.SetColor(UiKit::Gold.WithAlpha(0.3f));
    rays.SetRaycastTarget(false);
    UiKit::Place(rays, UiKit::Center, {0, kTitleY});
    screen.rays = &rays;

    ParticleEmitter& fw1 = Effect(root, "Fireworks1", {-280, kTitleY + 360}, "sparkle");
    Firework(fw1, Color::FromHex(0xFF6FB5), Color::FromHex(0xFFD54A));
    ParticleEmitter& fw2 = Effect(root, "Fireworks2", {290, kTitleY + 270}, "sparkle");
    Firework(fw2, Color::FromHex(0x3EC6FF), Color::FromHex(0xB8ECFF));
    fw2.bursts = {{0.6f, 44}};
    screen.fireworks1 = &fw1;
    screen.fireworks2 = &fw2;

    // Sparkles drifting out from behind the titles.
    ParticleEmitter& main = Effect(root, "MainParticles", {0, kTitleY}, "sparkle");
    main.rateOverTime = 14;
    main.maxParticles = 120;
    main.startLifetimeMin = 1.2f;
    main.startLifetimeMax = 2.0f;
    main.startSpeedMin = 90;
    main.startSpeedMax = 260;
    main.startSizeMin = 30;
    main.startSizeMax = 70;
    main.startColorMin = Color::FromHex(0xFFF0A8);
    main.startColorMax = Color::White();
    main.coneHalfAngleDegrees = 180;
    main.sizeAtEnd = 0.2f;
    main.colorAtEnd = Color::White().WithAlpha(0);
    screen.mainParticles = &main;

    // Coins thrown up from below the screen, falling back past the prize.
    ParticleEmitter& coins = Effect(root, "CoinsParticles", {0, -1000}, "coin");
    coins.rateOverTime = 0;
    coins.maxParticles = 200;
    coins.startLifetimeMin = 2.2f;
    coins.startLifetimeMax = 2.8f;
    coins.startSpeedMin = 1300;
    coins.startSpeedMax = 1800;
    coins.startSizeMin = 60;
    coins.startSizeMax = 100;
    coins.coneHalfAngleDegrees = 30;
    coins.gravity = {0, -1500, 0};
    screen.coinsParticles = &coins;

    for (int a = 0; a < ResultScreenNew2::kAnimationCount; ++a) screen.resultAnimations.push_back(&BuildTitle(root, a));

    // A soft shade under the prize keeps it readable over the card.
    Image& shade = UiKit::MakeIcon(root, "WinValueShade", "glow", {1200, 420});
    shade.SetColor(Color(0, 0, 0, 0.9f));
    shade.SetRaycastTarget(false);
    UiKit::Place(shade, UiKit::Center, {0, kPrizeY});

    Label& prize = UiKit::MakeLabel(root, "WinValue", "", 170);
    prize.SetSpriteAsset("numbers");
    prize.SetSizeDelta({1000, 240});
    prize.SetOverflow(TextOverflow::Shrink);
    prize.SetWordWrap(false);
    UiKit::Place(prize, UiKit::Center, {0, kPrizeY});
    screen.winValueTxts = &prize;

    Label& hint = UiKit::MakeLabel(root, "TapToContinue", "", UiKit::Body + 4);
    hint.SetOutlineWidth(3);
    hint.SetOutlineColor(UiKit::BackdropTop);
    hint.SetSizeDelta({900, 80});
    UiKit::Place(hint, UiKit::Center, {0, -770});
    hint.AddComponent<LocalizedText>("TAP_TO_CONTINUE", true);
    screen.tapToContinueText = &hint;
}

}  // namespace quibb
