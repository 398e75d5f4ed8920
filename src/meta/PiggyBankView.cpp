// The piggy bank's scene objects: the floating button and the page with its hammer.
#include "meta/PiggyBankView.h"

#include "core/ButtonClickSound.h"
#include "core/GameUIReferences.h"
#include "core/ShineBtnAnim.h"
#include "core/UiKit.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/RectMask.h"

namespace quibb {

namespace {

constexpr const char* kLayer = "MainMenu";
// As the missions: the page with the panels (5), the button under them (4).
constexpr int kPageOrder = 5;
constexpr int kButtonOrder = 4;

// For texts whose length is not known here, such as amounts and translations: they stay on one
// line and shrink into `box`. The label starts empty and is filled later, by a localized term or
// by the page's reloads.
Label& FitLabel(Node& parent, const char* name, float size, Vec2 box, Color color = UiKit::Text) {
    Label& l = UiKit::MakeLabel(parent, name, "", size, true, color);
    l.SetSizeDelta(box);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    UiKit::BestFit(l);
    return l;
}

}  // namespace

// Builds the layers from back to front: shadow, burst, face, gold, piggy, coin, shine. The order
// of the AddChild and MakeIcon calls is therefore part of the look; the gold, for one, has to come
// before the piggy to rise behind it.
PiggyBankFloatButton& BuildPiggyBankFloatButton(Node& canvas) {
    Node& root = UiKit::MakeCanvas(canvas, "PiggyFloatCanvas", kLayer, kButtonOrder, false);
    PiggyBankFloatButton& b = root.AddComponent<PiggyBankFloatButton>();
    b.canvas = &root;

    Node& main = root.AddChild<Node>("PiggyFloat");
    main.SetSizeDelta({230, 230});
    // Anchor and pivot both sit at the middle of the right edge, so x is how far the button is
    // pushed out of the canvas. At 0 all of its 230 width shows, at kPeekX (152.6) 77.4 of it is
    // left, and at kHiddenX (230) nothing is. A new width here needs a new kHiddenX.
    main.SetAnchors({1, 0.5f}, {1, 0.5f});
    main.SetPivot({1, 0.5f});
    // Peeking matches the component's starting visibleState and previousState of 1.
    main.SetAnchoredPosition({PiggyBankFloatButton::kPeekX, 40});
    b.mainRT = &main;

    Image& shadow = UiKit::MakeIcon(main, "PiggyFloatShadow", "burst_shadow", {236, 236});
    UiKit::Place(shadow, UiKit::Center, {6, -8});
    b.bgShadow = &shadow;
    Image& red = UiKit::MakeIcon(main, "PiggyFloatBurst", "burst_red", {224, 224});
    UiKit::Place(red, UiKit::Center);
    b.bgRed = &red;

    Button& btn = main.AddChild<Button>("PiggyFloatBtn");
    btn.SetSizeDelta({176, 176});
    UiKit::Place(btn, UiKit::Center);
    Panel& face = btn.AddChild<Panel>("Face");
    UiKit::Stretch(face);
    face.SetGradient(Color::FromHex(0xFFFFFF), Color::FromHex(0xFFD0DE));
    // Half of the 176 side, which makes the square face a circle.
    face.SetCornerRadius(88);
    face.SetBorderColor(UiKit::PanelBorder);
    face.SetBorderWidth(6);
    btn.SetTargetGraphic(&face);
    btn.AddComponent<ButtonClickSound>();
    b.btn = &btn;

    // The gold fill rises behind the piggy from the bottom of the face: its height is 191 when full, 0 otherwise.
    RectMask& gold = btn.AddChild<RectMask>("PiggyFloatGold");
    // The decorations inside the button take no rays, so that they do not catch the taps meant for
    // it.
    gold.SetRaycastTarget(false);
    gold.SetColor(Color::Clear());
    // Only the height of this mask changes with the contents; the fill inside keeps its size and
    // is uncovered from below. The mask starts 8 under the face and the fill 8 above the mask's
    // foot, so the two offsets cancel out. At the full 191 the mask reaches 183 above the foot of
    // the face, past the top of the 180 high fill.
    gold.SetSizeDelta({150, 0});
    UiKit::Place(gold, UiKit::Bottom, {0, -8});
    Panel& goldFill = gold.AddChild<Panel>("PiggyFloatGoldFill");
    goldFill.SetGradient(UiKit::Gold, Color::FromHex(0xF5A623));
    goldFill.SetCornerRadius(70);
    goldFill.SetRaycastTarget(false);
    goldFill.SetSizeDelta({150, 180});
    UiKit::Place(goldFill, UiKit::Bottom, {0, 8});
    b.goldMaskRT = &gold;

    Image& icon = UiKit::MakeIcon(btn, "PiggyFloatIcon", "piggy", {132, 132});
    UiKit::Place(icon, UiKit::Center, {0, -4});
    Image& coin = UiKit::MakeIcon(btn, "PiggyFloatCoin", "coin", {54, 54});
    UiKit::Place(coin, UiKit::Center);
    // The resting height is shared with the float button through its constant; from kCoinDropFromY
    // (23) down to here is a fall of 76.2.
    coin.SetLocalPosition({-4, PiggyBankFloatButton::kCoinRestY, 0});
    b.smallCoin = &coin;

    // The shine band is 220 long and tilted, far more than the piggy's size, so this clip cuts it
    // to a 124 square. It has a clear colour because it serves only as a mask.
    RectMask& clip = btn.AddChild<RectMask>("PiggyFloatShineClip");
    clip.SetRaycastTarget(false);
    clip.SetColor(Color::Clear());
    clip.SetSizeDelta({124, 124});
    UiKit::Place(clip, UiKit::Center);
    Image& band = clip.AddChild<Image>("PiggyFloatShine");
    band.SetRaycastTarget(false);
    band.SetColor(Color(1, 1, 1, 0.55f));
    band.SetSizeDelta({34, 220});
    band.SetLocalEulerAngles({0, 0, -24});
    UiKit::Place(band, UiKit::Center);
    // The animation sits on the piggy icon while its band lives in the clip, so it has to be
    // handed the band.
    ShineBtnAnim& shine = icon.AddComponent<ShineBtnAnim>();
    shine.shineBand = &band;
    b.shine = &shine;
    return b;
}

PiggyBankPopupUI& BuildPiggyBankPopup(Node& canvas, PiggyBankFloatButton& floatButton) {
    Node& root = UiKit::MakeCanvas(canvas, "PiggyBankPage", kLayer, kPageOrder, false);
    PiggyBankPopupUI& ui = root.AddComponent<PiggyBankPopupUI>();
    ui.c = &root;
    // Page and button hold plain pointers to each other, so neither may be used after the other is
    // destroyed.
    ui.floatButton = &floatButton;
    floatButton.popup = &ui;

    // The dim belongs to the root and not to the sliding panel, so it fades in place while the
    // panel moves. It takes rays, which keeps taps beside the frame from reaching what lies below.
    Panel& dim = UiKit::MakeDim(root, "PiggyDim", 0);
    dim.SetRaycastTarget(true);
    ui.fadeBg = &dim;

    Node& rt = root.AddChild<Node>("PiggyPanel");
    UiKit::Stretch(rt);
    // Parked one 1920 high screen up, the height Hide also falls back to without a game shell;
    // Show slides it to y 0.
    rt.SetAnchoredPosition({0, 1920});
    ui.rt = &rt;

    Panel& frame = UiKit::MakePanel(rt, "PiggyFrame", {960, 1200});
    UiKit::Place(frame, UiKit::Center, {0, 0});
    frame.SetRaycastTarget(true);

    Panel& title = frame.AddChild<Panel>("PiggyTitleBar");
    title.SetGradient(Color::FromHex(0xFF8FB1), Color::FromHex(0xC2466E));
    title.SetCornerRadius(36);
    title.SetBorderColor(UiKit::PanelBorder);
    title.SetBorderWidth(6);
    title.SetRaycastTarget(false);
    title.SetSizeDelta({960, 132});
    UiKit::Place(title, UiKit::Top);
    Label& titleText = FitLabel(title, "PiggyTitle", 62, {820, 100});
    UiKit::Place(titleText, UiKit::Center);
    UiKit::Localized(titleText, "PIGGY_BANK", true);

    // Being full is shown by these rays behind a piggy that stays on in both states. `empty` is
    // left null, which ReloadUI allows for.
    Image& glow = UiKit::MakeIcon(frame, "PiggyFullGlow", "rays", {620, 620});
    UiKit::Place(glow, UiKit::Center, {0, 170});
    ui.full = &glow;
    Image& pig = UiKit::MakeIcon(frame, "PiggyPicture", "piggy", {440, 440});
    UiKit::Place(pig, UiKit::Center, {0, 170});
    Image& hammer = UiKit::MakeIcon(frame, "PiggyHammer", "hammer", {300, 300});
    UiKit::Place(hammer, UiKit::Center, {-250, 260});
    // Left of the piggy, it swings about the end of its handle onto the piggy.
    hammer.SetPivot({0.5f, 0.1f});
    ui.hammer = &hammer;

    // The contents: coins, then diamonds.
    Panel& coins = UiKit::MakePill(frame, "PiggyCoins", {400, 100}, Color(0, 0, 0, 0.35f), UiKit::Gold);
    // The two 400 wide pills at -215 and 215 leave a gap of 30 between them.
    UiKit::Place(coins, UiKit::Center, {-215, -170});
    UiKit::Place(UiKit::MakeIcon(coins, "PiggyCoinIcon", "coin", {104, 104}), UiKit::Left, {-18, 0});
    Label& coinsVal = FitLabel(coins, "PiggyCoinsText", 48, {280, 80}, UiKit::Gold);
    // Set 30 right of the centre to leave room for the icon at the pill's left end.
    UiKit::Place(coinsVal, UiKit::Center, {30, 0});
    ui.coinsVal = &coinsVal;
    Panel& gems = UiKit::MakePill(frame, "PiggyDiamonds", {400, 100}, Color(0, 0, 0, 0.35f), UiKit::Cyan);
    UiKit::Place(gems, UiKit::Center, {215, -170});
    UiKit::Place(UiKit::MakeIcon(gems, "PiggyDiamondIcon", "diamond", {96, 96}), UiKit::Left, {-14, 0});
    Label& gemsVal = FitLabel(gems, "PiggyDiamondsText", 48, {280, 80}, UiKit::Cyan);
    UiKit::Place(gemsVal, UiKit::Center, {30, 0});
    ui.gemsVal = &gemsVal;

    Label& hint = UiKit::MakeLabel(frame, "PiggyHint", "", UiKit::Body, false, UiKit::MutedText);
    hint.SetSizeDelta({580, 170});
    hint.SetOverflow(TextOverflow::Shrink);
    hint.SetWordWrap(true);
    UiKit::BestFit(hint);
    UiKit::Place(hint, UiKit::Center, {0, -300});
    UiKit::Localized(hint, "PiggyHint");

    // Made without a caption, because ReloadBreakLabel writes either the number of free breaks or
    // how to win one into the label below. The tap is bound in PiggyBankPopupUI::Start, not here.
    Button& breakBtn = UiKit::MakeButton(frame, "PiggyBreakBtn", UiKit::ButtonStyle::Primary, "", UiKit::Wide);
    UiKit::Place(breakBtn, UiKit::Bottom, {0, 60});
    ui.breakBtn = &breakBtn;
    Label& label = FitLabel(breakBtn, "PiggyBreakText", UiKit::Body, {580, 100});
    UiKit::Place(label, UiKit::Center);
    ui.breakBtnPriceTxt = &label;
    return ui;
}

}  // namespace quibb
