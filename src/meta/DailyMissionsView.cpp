// The scene objects of the daily missions: the missions panel with its four rows, and the floating mission button.
#include <memory>
#include <string>

#include "core/ButtonClickSound.h"
#include "core/ShineBtnAnim.h"
#include "core/UiKit.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/DailyMissionsView.h"
#include "meta/MainMenuUI.h"
#include "meta/SingleMissionView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/RectMask.h"

namespace quibb {

namespace {

// Under the top bar (10) and the bottom panel (20), so the counters stay readable and the back button usable.
constexpr const char* kLayer = "MainMenu";
// The panel's canvas and its sparkles share this order.
constexpr int kPanelOrder = 5;
// One below the panel on the same layer, so the open panel and its dim cover the floating button
// instead of the button showing through them.
constexpr int kButtonOrder = 4;

// Sparkles drifting up behind the rows. The panel scales them by the camera's size when it shows (0.5 here).
ParticleEmitter& Sparkles(Node& parent) {
    // The renderer is sorted on its own, so it gets the panel's layer and order explicitly; with
    // lower values the frame could hide the sparkles.
    ParticleRenderer& r = parent.AddChild<ParticleRenderer>("PanelSparkles");
    r.SetSortingLayer(kLayer);
    r.SetSortingOrder(kPanelOrder);
    UiKit::Place(r, UiKit::Bottom, {0, 40});
    ParticleEmitter& e = r.AddComponent<ParticleEmitter>();
    // Creating the emitter starts nothing. It has to be played through the panel's ps list, and
    // because it loops it then runs until it is stopped.
    e.playOnAwake = false;
    // Local space makes the particles travel with the frame while it slides; in world space they
    // would be left behind as a trail.
    e.simulateInWorldSpace = false;
    e.looping = true;
    e.duration = 2;
    // At 9 a second and a life of at most 5 s, about 45 particles are alive at once. The limit of
    // 60 therefore never cuts the stream; raise it along with the rate or the lifetime.
    e.rateOverTime = 9;
    e.maxParticles = 60;
    e.startLifetimeMin = 3.5f;
    e.startLifetimeMax = 5;
    e.startSpeedMin = 260;
    e.startSpeedMax = 520;
    e.startSizeMin = 60;
    e.startSizeMax = 120;
    // 90 degrees is straight up, and the half angle of 55 spreads the directions from 35 to 145
    // degrees, so no particle starts downwards.
    e.directionDegrees = 90;
    e.coneHalfAngleDegrees = 55;
    e.startColorMin = Color::FromHex(0xFFD54A, 0.9f);
    e.startColorMax = Color::White();
    // Fading to alpha 0 while shrinking to 0.4 of the size lets a particle end unseen instead of
    // popping away.
    e.colorAtEnd = Color::White().WithAlpha(0);
    e.sizeAtEnd = 0.4f;
    return e;
}

}  // namespace

// The pointers of the scene are copied as they are and may be null. The floating button and the
// main menu have to be built before this call if the panel is to know them. Nodes are added back
// to front: the dim, then the panel, and within the frame the sparkles before the title, timer and
// rows.
DailyMissionsUI& BuildDailyMissions(Node& canvas, const DailyMissionsScene& scene) {
    Node& root = UiKit::MakeCanvas(canvas, "DailyMissions", kLayer, kPanelOrder, false);
    DailyMissionsUI& ui = root.AddComponent<DailyMissionsUI>();
    ui.c = &root;
    ui.mainMenu = scene.mainMenu;
    ui.floatButton = scene.floatButton;
    ui.ticketsMenu = scene.ticketsMenu;
    ui.tutorial = scene.tutorial;

    // The dim starts at alpha 0; the panel keeps it as fadeBg, to be faded towards kDimAlpha.
    Panel& dim = UiKit::MakeDim(root, "MissionsDim", 0);
    ui.fadeBg = &dim;

    // The panel slides down from above the canvas into place.
    Node& rt = root.AddChild<Node>("MissionsPanel");
    // Stretching comes before the offset, so that the 2400 moves the panel already fitted to its
    // parent.
    UiKit::Stretch(rt);
    rt.SetAnchoredPosition({0, 2400});
    ui.rt = &rt;

    Panel& frame = UiKit::MakePanel(rt, "MissionsFrame", {1010, 1440});
    UiKit::Place(frame, UiKit::Center, {0, -8});
    // The frame takes the touches that land between the rows, so they do not fall through to the
    // dim behind it. The title bar takes none.
    frame.SetRaycastTarget(true);
    ui.ps.push_back(&Sparkles(frame));

    Panel& title = frame.AddChild<Panel>("MissionsTitleBar");
    title.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
    title.SetCornerRadius(36);
    title.SetBorderColor(UiKit::PanelBorder);
    title.SetBorderWidth(6);
    title.SetRaycastTarget(false);
    title.SetSizeDelta({1010, 132});
    UiKit::Place(title, UiKit::Top);
    Image& icon = UiKit::MakeIcon(title, "MissionsIcon", "missions", {112, 112});
    UiKit::Place(icon, UiKit::Left, {34, 4});
    Label& titleText = UiKit::MakeLabel(title, "MissionsTitle", "", 62);
    titleText.SetSizeDelta({760, 100});
    // Shrinking without wrapping keeps a long translation on one line inside the 760 x 100 box.
    titleText.SetOverflow(TextOverflow::Shrink);
    titleText.SetWordWrap(false);
    UiKit::BestFit(titleText);
    UiKit::Place(titleText, UiKit::Center, {50, 0});
    UiKit::Localized(titleText, "DAILY_MISSIONS", true);

    Panel& timer = UiKit::MakePill(frame, "MissionsTimer", {800, 86}, Color(0, 0, 0, 0.32f), Color(1, 1, 1, 0.2f));
    // The title bar is 132 high, so the pill starts 14 below it.
    UiKit::Place(timer, UiKit::Top, {0, -146});
    Image& clock = UiKit::MakeIcon(timer, "MissionsClock", "clock", {84, 84});
    UiKit::Place(clock, UiKit::Left, {22, 6});
    ui.timeSymbolRT = &clock;
    Label& until = UiKit::MakeLabel(timer, "MissionsTimerCaption", "", 34, true, UiKit::MutedText);
    until.SetSizeDelta({390, 60});
    until.SetAlignment(TextAlignment::Left);
    until.SetOverflow(TextOverflow::Shrink);
    until.SetWordWrap(false);
    UiKit::BestFit(until);
    UiKit::Place(until, UiKit::Left, {118, 0});
    UiKit::Localized(until, "NEW_MISSIONS_IN", true);
    Label& time = UiKit::MakeLabel(timer, "MissionsTimerText", "", 42, true, UiKit::Gold);
    time.SetSizeDelta({270, 64});
    time.SetAlignment(TextAlignment::Right);
    time.SetOverflow(TextOverflow::Shrink);
    time.SetWordWrap(false);
    UiKit::Place(time, UiKit::Right, {-28, 0});
    ui.textTimer = &time;

    // Addresses of the panel's own fields, so the loop can fill them by index. The order must stay
    // that of the mission slots, since the same index becomes the row's entry and its place in
    // Rows().
    SingleMissionUI** rows[4] = {&ui.mission1ui, &ui.mission2ui, &ui.mission3ui, &ui.mission4ui};
    const char* const kNames[4] = {"MissionRow1", "MissionRow2", "MissionRow3", "MissionRow4"};
    const char* const kClaims[4] = {"ClaimBtn1", "ClaimBtn2", "ClaimBtn3", "ClaimBtn4"};
    for (int i = 0; i < 4; ++i) {
        MissionRowStyle style;
        style.name = kNames[i];
        style.claimName = kClaims[i];
        style.entry = i;
        // The pointer is copied, so the four rows share one material and a change to it shows in
        // all their bars.
        style.stripes = scene.stripes;
        SingleMissionUI& row = BuildPanelMissionRow(frame, style);
        // The row centres are 286 apart: 349, 63, -223 and -509 from the frame's centre.
        UiKit::Place(row.GetNode(), UiKit::Center, {0, 349 - 286.0f * static_cast<float>(i)});
        row.owner = &ui;
        *rows[i] = &row;
    }
    // The menu's row asks the same panel for claims and ticket names. A menu without a row, or no
    // menu at all, is simply left out.
    if (scene.mainMenu && scene.mainMenu->mainUI.menuSingleMission)
        scene.mainMenu->mainUI.menuSingleMission->owner = &ui;
    return ui;
}

DailyMissionFloatButton& BuildDailyMissionFloatButton(Node& canvas, Tutorial* tutorial) {
    Node& root = UiKit::MakeCanvas(canvas, "MissionFloatCanvas", kLayer, kButtonOrder, false);
    DailyMissionFloatButton& b = root.AddComponent<DailyMissionFloatButton>();
    b.canvas = &root;
    b.tutorial = tutorial;

    Node& main = root.AddChild<Node>("MissionFloat");
    main.SetSizeDelta({230, 230});
    // Anchors and pivot both sit at the middle of the right edge, so x counts from that edge: 0
    // puts the button flush with it and a positive x pushes it off screen. The y of 560 is above
    // mid-height.
    main.SetAnchors({1, 0.5f}, {1, 0.5f});
    main.SetPivot({1, 0.5f});
    main.SetAnchoredPosition({DailyMissionFloatButton::kPeekX, 560});
    b.mainRT = &main;

    // Added before the red burst so that it lies under it, a little larger and shifted right and
    // down to show as a shadow.
    Image& shadow = UiKit::MakeIcon(main, "MissionFloatShadow", "burst_shadow", {236, 236});
    UiKit::Place(shadow, UiKit::Center, {6, -8});
    b.bgShadow = &shadow;
    Image& red = UiKit::MakeIcon(main, "MissionFloatBurst", "burst_red", {224, 224});
    UiKit::Place(red, UiKit::Center);
    b.bgRed = &red;

    // The button is a sibling of the two bursts, not their child, so turning them leaves the face
    // and icon upright.
    Button& btn = main.AddChild<Button>("MissionFloatBtn");
    btn.SetSizeDelta({176, 176});
    UiKit::Place(btn, UiKit::Center);
    Panel& face = btn.AddChild<Panel>("Face");
    UiKit::Stretch(face);
    face.SetGradient(Color::FromHex(0xFFFFFF), Color::FromHex(0xD9D2F5));
    // Half of the button's 176, which makes the face a circle.
    face.SetCornerRadius(88);
    face.SetBorderColor(UiKit::PanelBorder);
    face.SetBorderWidth(6);
    btn.SetTargetGraphic(&face);
    btn.AddComponent<ButtonClickSound>();
    b.btn = &btn;

    Image& icon = UiKit::MakeIcon(btn, "MissionFloatIcon", "missions", {128, 128});
    UiKit::Place(icon, UiKit::Center, {0, 2});
    // An invisible window that only clips the shine. It takes no touches, so a tap on the icon
    // still reaches the button.
    RectMask& clip = btn.AddChild<RectMask>("MissionFloatShineClip");
    clip.SetRaycastTarget(false);
    clip.SetColor(Color::Clear());
    clip.SetSizeDelta({124, 124});
    UiKit::Place(clip, UiKit::Center);
    Image& band = clip.AddChild<Image>("MissionFloatShine");
    band.SetRaycastTarget(false);
    band.SetColor(Color(1, 1, 1, 0.55f));
    // Tilted by 24 degrees, the 220 long band still spans about 201 in height, more than the 124
    // of the window, so its ends stay out of sight as it passes.
    band.SetSizeDelta({34, 220});
    band.SetLocalEulerAngles({0, 0, -24});
    UiKit::Place(band, UiKit::Center);
    // The animation sits on the icon but moves the band inside the clip, so it needs the band
    // handed to it here.
    ShineBtnAnim& shine = icon.AddComponent<ShineBtnAnim>();
    shine.shineBand = &band;
    b.shine = &shine;
    return b;
}

}  // namespace quibb
