// The earlier result screens' scene objects, each on its own closed canvas above the menus: the step-up screen
// (a dim that takes its taps, the opening coins, the step name over the counted amount, the tap hint and a coin
// burst) and the sliding banner (glow, turning sun, a band from the left, a title plate from the right and the
// digit-wheel counter).
#include "core/SlotCounter.h"
#include "core/UiKit.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/PointerClickHandler.h"
#include "tickets/ResultScreen.h"
#include "tickets/ResultScreenNew.h"

namespace quibb {

namespace {

// Shared by both canvases and their coin renderers; the sorting order then decides within the
// layer.
constexpr const char* kLayer = "AdLoader";

// Sits on the dim and hands its clicks to the screen, which lives on another node. It keeps a
// plain reference, so the screen must outlive the dim.
class ResultScreenNewTap : public Behaviour, public PointerClickHandler {
public:
    explicit ResultScreenNewTap(ResultScreenNew& screen) : screen_(screen) {}
    void OnPointerClick(const PointerEventData& data) override { screen_.EventClick(data); }

private:
    ResultScreenNew& screen_;
};

// Makes the coin fountain of both screens, switched off and not playing by itself, so its node has
// to be activated and the emitter played. Callers pass the sorting order of their own canvas, 31
// or 32, to keep the coins level with it.
ParticleEmitter& CoinBurst(Node& parent, const char* name, int order, Vec2 at) {
    ParticleRenderer& r = parent.AddChild<ParticleRenderer>(name);
    r.SetSortingLayer(kLayer);
    r.SetSortingOrder(order);
    r.SetArt("coin");
    UiKit::Place(r, UiKit::Center, at);
    ParticleEmitter& e = r.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.simulateInWorldSpace = false;
    r.SetActive(false);
    e.rateOverTime = 50;
    // Above what these settings need: 50 coins a second living at most 2.2 s make about 110 at
    // once.
    e.maxParticles = 300;
    e.startLifetimeMin = 1.6f;
    e.startLifetimeMax = 2.2f;
    e.startSpeedMin = 900;
    e.startSpeedMax = 1300;
    e.startSizeMin = 50;
    e.startSizeMax = 90;
    e.coneHalfAngleDegrees = 35;
    // A coin going straight up at 1300 slows to a stop after about 0.93 s and some 600 units, then
    // falls; the shortest lifetime of 1.6 s is long enough to show it coming down.
    e.gravity = {0, -1400, 0};
    return e;
}

}  // namespace

// The component goes under systems and the visuals under a separate canvas that starts closed,
// joined only by the pointers set here. Children are added from back to front, with the dim first.
// The two content nodes and the hint start inactive.
ResultScreenNew& BuildResultScreenNew(Node& systems, Node& canvas, TicketsMenu& menu) {
    ResultScreenNew& s = systems.AddChild<Node>("ResultScreenNew").AddComponent<ResultScreenNew>();
    s.ticketsMenu = &menu;
    Node& root = UiKit::MakeCanvas(canvas, "ResultScreenNewCanvas", kLayer, 31, false);
    s.c = &root;
    Panel& dim = UiKit::MakeDim(root, "ResultScreenNewBG", 0.75f);
    dim.AddComponent<ResultScreenNewTap>(s);

    Node& start = root.AddChild<Node>("ResultStartContent");
    start.SetSizeDelta({900, 500});
    UiKit::Place(start, UiKit::Center);
    Image& glow = UiKit::MakeIcon(start, "StartGlow", "glow", {900, 700});
    glow.SetColor(UiKit::Gold.WithAlpha(0.45f));
    // Keeps the glow from being hit in place of the dim behind it, which carries the tap
    // component.
    glow.SetRaycastTarget(false);
    UiKit::Place(UiKit::MakeIcon(start, "StartCoins", "coins_big", {420, 420}), UiKit::Center);
    start.SetActive(false);

    Node& content = root.AddChild<Node>("ResultContent");
    content.SetSizeDelta({1000, 600});
    UiKit::Place(content, UiKit::Center);
    Label& name = UiKit::MakeLabel(content, "WinName", "", 80);
    name.SetSizeDelta({1000, 160});
    // A long step name is made smaller to fit the 1000 units of width; the amount below is treated
    // the same way.
    name.SetOverflow(TextOverflow::Shrink);
    name.SetOutlineWidth(4);
    UiKit::Place(name, UiKit::Center, {0, 110});
    s.winName = &name;
    Label& sum = UiKit::MakeLabel(content, "WinSum", "0", 80, true, UiKit::Gold);
    sum.SetSizeDelta({1000, 160});
    sum.SetOverflow(TextOverflow::Shrink);
    sum.SetOutlineWidth(4);
    sum.SetSpriteAsset("IconPackMasterBar");
    // The two lines are 160 high and centred at 110 and -70, so the name ends at 30 and the amount
    // begins at 10, leaving 20 units between them.
    UiKit::Place(sum, UiKit::Center, {0, -70});
    s.winSum = &sum;
    content.SetActive(false);
    s.resultScreenContentGO = &content;
    s.resultScreenStartContentGO = &start;

    // Starts far below the centre, so the coins rise into the screen from its lower part.
    s.coinParticles = &CoinBurst(root, "ResultNewCoins", 31, {0, -1100});

    Label& hint = UiKit::Localized(UiKit::MakeLabel(root, "ResultNewTapHint", "", UiKit::Body, true, UiKit::MutedText),
                                   "TAP_TO_CONTINUE", true);
    hint.SetSizeDelta({900, 70});
    UiKit::Place(hint, UiKit::Bottom, {0, 260});
    hint.SetActive(false);
    s.tapToContinueText = &hint;
    return s;
}

// Has no dim and no tap component, unlike the step-up screen. Its order of 32 puts it above that
// screen's 31 in the same layer.
ResultScreen& BuildResultScreenOld(Node& systems, Node& canvas) {
    ResultScreen& s = systems.AddChild<Node>("ResultScreenOld").AddComponent<ResultScreen>();
    Node& root = UiKit::MakeCanvas(canvas, "ResultScreenOldCanvas", kLayer, 32, false);
    s.c = &root;

    Image& glow = UiKit::MakeIcon(root, "ResultGlow", "glow", {1400, 1100});
    // The glow begins in the screen's transparent colour, so its visible colour has to be set
    // later.
    glow.SetColor(ResultScreen::transparent);
    glow.SetRaycastTarget(false);
    UiKit::Place(glow, UiKit::Center, {0, 40});
    s.glowBg = &glow;
    Image& sun = UiKit::MakeIcon(root, "ResultSun", "rays", {520, 520});
    sun.SetColor(UiKit::Gold.WithAlpha(0.55f));
    sun.SetRaycastTarget(false);
    UiKit::Place(sun, UiKit::Center, {0, 40});
    s.rotatingSunImg = &sun;

    Panel& band = root.AddChild<Panel>("ResultBand");
    band.SetGradient(UiKit::PanelFill, UiKit::BackdropTop);
    band.SetBorderColor(UiKit::PanelBorder);
    band.SetBorderWidth(6);
    band.SetCornerRadius(36);
    band.SetSizeDelta({1000, 300});
    band.SetRaycastTarget(false);
    // The band is 300 high around -40 and so reaches up to 110; the title plate, 130 high around
    // 180, begins at 115. Changing either size or position can make them overlap.
    UiKit::Place(band, UiKit::Center, {0, -40});
    s.resultBg = &band;
    // A child of the band, so the counter moves along with it.
    s.slotCounter = &BuildSlotCounter(band, SlotCounter::kMinimumWheels, {86, 150});
    UiKit::Place(s.slotCounter->GetNode(), UiKit::Center);

    Panel& plate = root.AddChild<Panel>("ResultTitlePlate");
    plate.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
    plate.SetBorderColor(UiKit::PanelBorder);
    plate.SetBorderWidth(6);
    plate.SetCornerRadius(60);
    plate.SetSizeDelta({720, 130});
    plate.SetRaycastTarget(false);
    UiKit::Place(plate, UiKit::Center, {0, 180});
    s.resultTitleBg = &plate;
    // A child of the root, not of the plate: it repeats the plate's position of 180 and does not
    // follow when the plate moves. It is added after the plate to be drawn over it.
    Label& title = UiKit::MakeLabel(root, "ResultTitleText", "WIN", UiKit::Heading);
    title.SetSizeDelta({680, 110});
    title.SetOutlineWidth(3);
    UiKit::Place(title, UiKit::Center, {0, 180});
    s.resultTitleText = &title;

    ParticleEmitter& sparkles = CoinBurst(root, "ResultOldParticles", 32, {0, -700});
    s.particles = &sparkles;
    return s;
}

}  // namespace quibb
