// The scene objects of the slot machine: the pop-up with its reels, and the main menu's tile.
#include "minigames/slots/SlotMachineView.h"

#include <memory>
#include <string>

#include "core/ButtonClickSound.h"
#include "core/UiKit.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/slots/SlotReelMotion.h"
#include "minigames/slots/SlotSingleBar.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Panel.h"
#include "platform/engine/RectMask.h"

namespace quibb {

namespace {

// Under the top bar (10) and the bottom panel (20), like the other overlays.
constexpr const char* kLayer = "MainMenu";
constexpr int kOrder = 6;
// The cancel button sits above the full-screen UI block (AdLoader 100), so autospin can always be stopped.
constexpr int kCancelOrder = 101;

// The symbols from the smallest pay (0) to the largest (6).
constexpr const char* kSymbols[] = {"symbol_cherry", "symbol_clover",  "symbol_bell", "symbol_horseshoe",
                                    "symbol_star",   "symbol_diamond", "symbol_seven"};

// The reels are laid out at these sizes and the whole row is then scaled by 1.3. The window height
// of 408 is three picture steps of 136, which is also the default distance a reel's column runs
// before it wraps, so the window shows exactly three pictures at rest. Changing it means changing
// SlotReelMotion's step and end value too.
constexpr float kReelWidth = 210, kReelGap = 16, kWindowHeight = 408, kReelsScale = 1.3f;
constexpr float kReelsY = -490;

// Makes an empty label that stays on one line and shrinks to fit its box, so a long translation
// does not wrap or run into its neighbours. The caller places it and sets its text or its
// localization key.
Label& Text(Node& parent, std::string name, float size, Vec2 box, Color color = UiKit::Text, bool bold = true) {
    Label& l = UiKit::MakeLabel(parent, std::move(name), "", size, bold, color);
    l.SetSizeDelta(box);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    UiKit::BestFit(l);
    return l;
}

// Makes a progress fill that grows to the right: anchors and pivot are at the left middle, so
// setting the width alone moves only the right end. It starts with width 0 and stays invisible
// until the machine sizes it. Half the height as corner radius gives round ends.
Panel& Bar(Node& parent, std::string name, float height, Color top, Color bottom) {
    Panel& p = parent.AddChild<Panel>(std::move(name));
    p.SetGradient(top, bottom);
    p.SetCornerRadius(height / 2);
    p.SetRaycastTarget(false);
    p.SetAnchors({0, 0.5f}, {0, 0.5f});
    p.SetPivot({0, 0.5f});
    p.SetSizeDelta({0, height});
    return p;
}

// An arrow in a holder at its place, so the machine can move it about 0 (its rest).
Node& Arrow(Node& parent, std::string name, Vec2 at, float degrees, float size) {
    Node& holder = parent.AddChild<Node>(name + "Holder");
    holder.SetSizeDelta({size, size});
    UiKit::Place(holder, UiKit::Center, at);
    // The place is on the holder and the turn is on the icon, so the returned node rests at 0 and
    // keeps unturned axes. A move along its x or y therefore means the same for each arrow,
    // whatever way its picture is turned.
    Node& moving = holder.AddChild<Node>(name);
    moving.SetSizeDelta({size, size});
    UiKit::Place(moving, UiKit::Center);
    Image& icon = UiKit::MakeIcon(moving, name + "Icon", "arrow", {size, size});
    icon.SetLocalEulerAngles({0, 0, degrees});
    UiKit::Place(icon, UiKit::Center);
    return moving;
}

// Builds reel i (0 to 2 from the left) and registers its parts in the machine's arrays under the
// same index. Inside the window the drum, the pictures, the shade and the shine are added from
// back to front, so the order of these blocks matters.
void BuildReel(Node& area, SlotMachine& m, int i, GameSounds* sounds) {
    // Centres the row on the middle reel: with a step of 226, reels 0, 1 and 2 stand at x -226, 0
    // and 226.
    const float x = (static_cast<float>(i) - 1) * (kReelWidth + kReelGap);
    const std::string n = std::to_string(i + 1);
    Panel& rim = area.AddChild<Panel>("ReelRim" + n);
    rim.SetColor(Color::FromHex(0x1B1140));
    rim.SetCornerRadius(18);
    rim.SetBorderColor(UiKit::PanelBorder);
    rim.SetBorderWidth(5);
    rim.SetRaycastTarget(false);
    // The rim reaches 7 units past the window on each side. With a gap of 16 between windows, 2
    // units stay free between neighbouring rims.
    rim.SetSizeDelta({kReelWidth + 14, kWindowHeight + 14});
    UiKit::Place(rim, UiKit::Center, {x, 0});

    // The mask hides the pictures outside the three visible rows. The column holds six pictures
    // and moves inside this window, so without the clipping the waiting set would show above or
    // below the reel.
    RectMask& window = area.AddChild<RectMask>("ReelWindow" + n);
    window.SetRaycastTarget(false);
    window.SetColor(Color::Clear());
    window.SetSizeDelta({kReelWidth, kWindowHeight});
    UiKit::Place(window, UiKit::Center, {x, 0});

    Image& drum = window.AddChild<Image>("ReelDrum" + n);
    drum.SetSprite(ArtCatalog::SpriteFor("slot_drum"));
    drum.SetRaycastTarget(false);
    UiKit::Stretch(drum);
    // Each reel gets its own material, shared by the drum image and the reel component. The
    // component scrolls the texture by writing _UvOffsetY, and a material common to all reels
    // would make the three drums turn together.
    auto material = std::make_shared<Material>();
    material->SetFloat("_UvOffsetY", 0);
    drum.SetSharedMaterial(material);

    Node& column = window.AddChild<Node>("Reel" + n);
    column.SetSizeDelta({kReelWidth, kWindowHeight});
    UiKit::Place(column, UiKit::Center);
    // The component sits on the very node it moves. Its rt is set only after AddComponent returns,
    // so its Awake has to cope with a null rt.
    SlotSingleBar& bar = column.AddComponent<SlotSingleBar>();
    bar.rt = &column;
    // The index does more than name the reel: the outer reels 0 and 2 shift their pictures towards
    // the middle, reel 2 gets its own flag for the stop sound, and sprite requests pass it on.
    bar.barID = i;
    bar.drumMaterial = material;
    bar.sounds = sounds;
    // The reels stop one after another, left to right.
    bar.timeAtMaxSpeed_Seconds = 2.2f + 0.4f * static_cast<float>(i);
    // Two sets of three pictures, at y -136, 0, 136 and 272, 408, 544 in the column. The size of
    // 230 is before the cylinder look: scaled by 0.59 in the middle row it comes to 135.7, just
    // under the step of 136.
    for (int k = 0; k < 6; ++k) {
        Image& picture = column.AddChild<Image>("ReelPicture" + n + "_" + std::to_string(k));
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        picture.SetSizeDelta({230, 230});
        UiKit::Place(picture, UiKit::Center, {0, SlotReelMotion::PictureY(k)});
        bar.barImages[static_cast<size_t>(k)] = &picture;
    }
    // The reel rests where a spin ends, with pictures 3 to 5 in the window. This comes after the
    // loop because SetYpos also shapes the pictures, and it skips those not yet in barImages.
    bar.SetYpos(bar.singleRotationEndVal);

    Image& shade = window.AddChild<Image>("ReelShade" + n);
    shade.SetSprite(ArtCatalog::SpriteFor("slot_shade"));
    shade.SetRaycastTarget(false);
    UiKit::Stretch(shade);
    Image& shine = window.AddChild<Image>("ReelShine" + n);
    shine.SetRaycastTarget(false);
    shine.SetColor(Color(1, 1, 1, 0.45f));
    // The strip is 40 taller than the window, so its ends lie beyond the edges, where the mask
    // cuts them off.
    shine.SetSizeDelta({18, kWindowHeight + 40});
    UiKit::Place(shine, UiKit::Center, {-kReelWidth / 2 + 40, 0});

    m.slotSingleBars[static_cast<size_t>(i)] = &bar;
    m.cylinderShineRT[static_cast<size_t>(i)] = &shine;
    // The arrows belong to the area and not to the window, because at y 238 and -238 they lie
    // outside the window's half height of 204 and would be clipped there.
    m.topArrowsRT[static_cast<size_t>(i)] = &Arrow(area, "ReelTopArrow" + n, {x, kWindowHeight / 2 + 34}, -90, 48);
    m.bottomArrowsRT[static_cast<size_t>(i)] =
        &Arrow(area, "ReelBottomArrow" + n, {x, -kWindowHeight / 2 - 34}, 90, 48);
}

// Builds the tile and fills the machine's fields ending in _Menu. It runs only when the scene has
// a menu block; otherwise these fields are left untouched, so code that updates the tile must
// allow for its absence.
void BuildMenuTile(Node& block, SlotMachine& m) {
    Button& tile = UiKit::MakeButton(block, "SlotMachineBtn", UiKit::ButtonStyle::Danger, "", {1000, 176});
    UiKit::Place(tile, UiKit::Top, {0, -866});
    if (auto* face = dynamic_cast<Panel*>(tile.Find("Face"))) {
        face->SetCornerRadius(40);
        face->SetBorderColor(UiKit::PanelBorder);
        face->SetBorderWidth(5);
    }
    Image& icon = UiKit::MakeIcon(tile, "SlotMachineIcon", "slot_machine", {150, 150});
    UiKit::Place(icon, UiKit::Left, {16, 4});
    Label& title = Text(tile, "SlotMachineTitle", 40, {300, 56});
    title.SetAlignment(TextAlignment::Left);
    UiKit::Place(title, UiKit::TopLeft, {180, -20});
    UiKit::Localized(title, "SLOT_MACHINE", true);

    Label& spinsIn = Text(tile, "SlotMenuSpinsIn", 28, {290, 44}, Color(1, 1, 1, 0.85f));
    spinsIn.SetAlignment(TextAlignment::Right);
    UiKit::Place(spinsIn, UiKit::TopRight, {-210, -26});
    m.nextSpinsInTxt_Menu = &spinsIn;
    Panel& clock = UiKit::MakePill(tile, "SlotMenuTime", {190, 60}, Color(0, 0, 0, 0.3f), Color(1, 1, 1, 0.2f));
    UiKit::Place(clock, UiKit::TopRight, {-16, -18});
    // Three numbers at x -60, 0 and 60 with colons between them at -30 and 30. The array order is
    // hours, minutes, seconds, as in the pop-up.
    for (int i = 0; i < 3; ++i) {
        Label& t = Text(clock, "SlotMenuTime" + std::to_string(i), 34, {56, 50}, UiKit::Gold);
        UiKit::Place(t, UiKit::Center, {(static_cast<float>(i) - 1) * 60, 0});
        m.timeHmsTxt_Menu[static_cast<size_t>(i)] = &t;
        if (i < 2) {
            Label& colon = Text(clock, "SlotMenuColon" + std::to_string(i), 30, {16, 50}, UiKit::Gold);
            colon.SetText(":");
            UiKit::Place(colon, UiKit::Center, {(static_cast<float>(i) - 0.5f) * 60, 2});
        }
    }

    Panel& track = UiKit::MakePill(tile, "SlotMenuBarTrack", {672, 58}, Color(0, 0, 0, 0.35f), Color(1, 1, 1, 0.2f));
    UiKit::Place(track, UiKit::BottomLeft, {174, 24});
    Panel& fill = Bar(track, "SlotMenuBar", 46, Color::FromHex(0xFFE680), Color::FromHex(0xF0A820));
    // The inset of 6 matches the track: 672 less 6 at both ends leaves 660, which is
    // SlotRules::kMenuBarSpan, and 58 less 46 leaves 6 above and below. Track width, inset and
    // span must change together.
    fill.SetAnchoredPosition({6, 0});
    m.progressBarRT_Menu = &fill;
    Label& stock = Text(track, "SlotMenuStock", 36, {400, 50});
    UiKit::Place(stock, UiKit::Center);
    m.availableTotalSpinsRatioTxt_Menu = &stock;
    Image& play = UiKit::MakeIcon(tile, "SlotMenuPlay", "play", {70, 70});
    UiKit::Place(play, UiKit::BottomRight, {-30, 18});
    // The listener holds the machine by reference, so the machine must outlive the tile.
    tile.OnClick().AddListener([&m] { m.Show(); });
}

}  // namespace

// Call this once per machine: the sprites are appended, so a second call would double the list,
// and the node pointers would be replaced. The machine only gets the addresses of the nodes built
// here, which must stay alive while it uses them.
void BuildSlotMachine(Node& canvas, SlotMachine& m, const SlotMachineScene& scene) {
    // The position in this list is the symbol number used by the paytable and the losing pool, so
    // the order of kSymbols must not change on its own.
    for (const char* s : kSymbols) m.symbolSprites.push_back(ArtCatalog::SpriteFor(s));
    m.tutorial = scene.tutorial;

    Node& root = UiKit::MakeCanvas(canvas, "SlotMachine", kLayer, kOrder, false);
    m.c = &root;
    Panel& dim = UiKit::MakeDim(root, "SlotDim", 0);
    m.fadeBg = &dim;

    Node& rt = root.AddChild<Node>("SlotPanel");
    UiKit::Stretch(rt);
    // The panel waits 2400 above its place. The frame is 1440 high and centred in it, so its lower
    // edge is still 1680 above the middle before the slide.
    rt.SetAnchoredPosition({0, 2400});
    m.rt = &rt;

    Panel& frame = UiKit::MakePanel(rt, "SlotFrame", {1010, 1440});
    UiKit::Place(frame, UiKit::Center, {0, 0});
    // The frame takes the taps that land between the buttons, so they do not reach the dim behind
    // it. The title bar, the cabinet and the reel parts turn this off because they are only
    // decoration.
    frame.SetRaycastTarget(true);

    Panel& title = frame.AddChild<Panel>("SlotTitleBar");
    title.SetGradient(Color::FromHex(0xF06A6A), UiKit::Danger);
    title.SetCornerRadius(36);
    title.SetBorderColor(UiKit::PanelBorder);
    title.SetBorderWidth(6);
    title.SetRaycastTarget(false);
    title.SetSizeDelta({1010, 132});
    UiKit::Place(title, UiKit::Top);
    Image& icon = UiKit::MakeIcon(title, "SlotTitleIcon", "slot_machine", {116, 116});
    UiKit::Place(icon, UiKit::Left, {30, 4});
    Label& titleText = Text(title, "SlotTitle", 62, {720, 100});
    UiKit::Place(titleText, UiKit::Center, {40, 0});
    UiKit::Localized(titleText, "SLOT_MACHINE", true);

    // The cabinet and its reels.
    Panel& cabinet = frame.AddChild<Panel>("SlotCabinet");
    cabinet.SetGradient(Color::FromHex(0xC8323C), Color::FromHex(0x7A1626));
    cabinet.SetCornerRadius(40);
    cabinet.SetBorderColor(UiKit::PanelBorder);
    cabinet.SetBorderWidth(6);
    cabinet.SetRaycastTarget(false);
    cabinet.SetSizeDelta({970, 690});
    UiKit::Place(cabinet, UiKit::Top, {0, -148});

    Node& area = frame.AddChild<Node>("SlotReels");
    // Three reels and two gaps make 662, which the scale turns into about 861, inside the
    // cabinet's 970.
    area.SetSizeDelta({3 * kReelWidth + 2 * kReelGap, kWindowHeight});
    area.SetLocalScale({kReelsScale, kReelsScale, 1});
    UiKit::Place(area, UiKit::Top, {0, kReelsY + kWindowHeight / 2});
    // The scale works about the pivot. With the pivot in the middle the reels grow evenly around a
    // centre 490 below the frame's top, so the position has to be set again for the new pivot.
    area.SetPivot({0.5f, 0.5f});
    area.SetAnchoredPosition({0, kReelsY});
    for (int i = 0; i < 3; ++i) BuildReel(area, m, i, scene.sounds);
    // The outer windows end at 315 + 16 = 331 from the middle, and the arrows stand 36 beyond
    // that, at 367.
    const float side = 1.5f * kReelWidth + kReelGap + 36;
    m.leftRightArrow[0] = &Arrow(area, "SlotLeftArrow", {-side, 0}, 0, 52);
    m.leftRightArrow[1] = &Arrow(area, "SlotRightArrow", {side, 0}, 180, 52);

    // The ratio's needle: a small lamp under the middle reel, steered by the ratio within two units.
    Node& gauge = area.AddChild<Node>("SlotRatioGauge");
    gauge.SetSizeDelta({0, 0});
    UiKit::Place(gauge, UiKit::Center, {445, -kWindowHeight / 2 - 34});
    Node& needle = gauge.AddChild<Node>("SlotRatioNeedle");
    needle.SetSizeDelta({30, 30});
    needle.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Holder and needle nearly cancel out: 445 - 444 puts the lamp 1 right of the middle.
    // SlotRules::NeedleX yields -444 to -446, so a ratio of 0 shows at 1, a ratio of 1 at 0, and a
    // ratio of 2 or more at -1.
    needle.SetAnchoredPosition({-444, 0});
    Image& lamp = UiKit::MakeIcon(needle, "SlotRatioLamp", "diamond", {30, 30});
    UiKit::Place(lamp, UiKit::Center);
    m.winLoseRatioIndicator = &needle;

    // The win.
    Panel& win = UiKit::MakePill(frame, "SlotWinPill", {640, 100}, Color(0, 0, 0, 0.35f), UiKit::PanelBorder);
    UiKit::Place(win, UiKit::Top, {0, -852});
    Label& winCaption = Text(win, "SlotWinCaption", 38, {200, 70}, UiKit::MutedText);
    winCaption.SetAlignment(TextAlignment::Left);
    UiKit::Place(winCaption, UiKit::Left, {36, 0});
    UiKit::Localized(winCaption, "Win", true);
    Image& coin = UiKit::MakeIcon(win, "SlotWinCoin", "coin", {64, 64});
    UiKit::Place(coin, UiKit::Right, {-26, 0});
    Label& winValue = Text(win, "SlotWinValue", 60, {360, 84}, UiKit::Gold);
    winValue.SetAlignment(TextAlignment::Right);
    UiKit::Place(winValue, UiKit::Right, {-100, 0});
    winValue.SetText("0");
    m.winPriceTxt = &winValue;

    // The stock bar, 20 to 951 wide.
    Panel& track = UiKit::MakePill(frame, "SlotBarTrack", {971, 66}, Color(0, 0, 0, 0.4f), Color(1, 1, 1, 0.2f));
    UiKit::Place(track, UiKit::Top, {0, -972});
    Panel& fill = Bar(track, "SlotBar", 54, Color::FromHex(0x5EE07E), Color::FromHex(0x1E8E34));
    // With the inset of 10, a full bar of 951 ends 10 short of the track's right end, since 971 -
    // 951 = 20. The limits are kPopupBarMin and kPopupBarSpan in SlotRules.
    fill.SetAnchoredPosition({10, 0});
    m.progressBarRT = &fill;
    Label& stock = Text(track, "SlotStock", 40, {500, 58});
    UiKit::Place(stock, UiKit::Center);
    m.availableTotalSpinsRatioTxt = &stock;

    // The refill countdown.
    Label& spinsIn = Text(frame, "SlotSpinsIn", 36, {500, 70}, UiKit::MutedText);
    spinsIn.SetAlignment(TextAlignment::Right);
    UiKit::Place(spinsIn, UiKit::Top, {-210, -1062});
    m.nextSpinsInTxt = &spinsIn;
    const char* const kParts[3] = {"SlotHours", "SlotMinutes", "SlotSeconds"};
    // The boxes stand at x 130, 254 and 378, and each colon lies halfway to the next box, at 192
    // and 316.
    for (int i = 0; i < 3; ++i) {
        Panel& box = UiKit::MakePill(frame, std::string(kParts[i]) + "Box", {96, 76}, Color(0, 0, 0, 0.4f),
                                     Color(1, 1, 1, 0.2f));
        UiKit::Place(box, UiKit::Top, {130 + 124 * static_cast<float>(i), -1060});
        Label& t = Text(box, kParts[i], 44, {84, 64}, UiKit::Gold);
        UiKit::Place(t, UiKit::Center);
        m.timeHmsTxt[static_cast<size_t>(i)] = &t;
        if (i < 2) {
            Label& colon = Text(frame, std::string(kParts[i]) + "Colon", 40, {24, 70}, UiKit::Gold);
            colon.SetText(":");
            UiKit::Place(colon, UiKit::Top, {192 + 124 * static_cast<float>(i), -1062});
        }
    }

    // The spin button, and the cancel button in its place during autospin.
    SlotSpinButton& spin = frame.AddChild<SlotSpinButton>("SlotSpinBtn");
    spin.SetSizeDelta({640, 150});
    UiKit::Place(spin, UiKit::Top, {0, -1162});
    Panel& face = spin.AddChild<Panel>("Face");
    UiKit::Stretch(face);
    face.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
    face.SetCornerRadius(75);
    face.SetBorderColor(Color(1, 1, 1, 0.35f));
    face.SetBorderWidth(4);
    spin.SetTargetGraphic(&face);
    Label& spinLabel = Text(spin, "Label", UiKit::Title, {600, 120});
    UiKit::Place(spinLabel, UiKit::Center);
    UiKit::Localized(spinLabel, "SPIN", true);
    spin.AddComponent<ButtonClickSound>();
    m.spinButton = &spin;

    // The canvas is a child of the frame, so the cancel button slides with the pop-up, while its
    // own layer and order lift it above the rest. Its size and offset repeat those of the spin
    // button and must follow them.
    Node& cancelCanvas = UiKit::MakeCanvas(frame, "SlotCancelCanvas", "AdLoader", kCancelOrder, true);
    Button& cancel = UiKit::MakeButton(cancelCanvas, "SlotCancelBtn", UiKit::ButtonStyle::Danger, "", {640, 150});
    UiKit::Place(cancel, UiKit::Top, {0, -1162});
    auto& cancelLabel = *static_cast<Label*>(cancel.Find("Label"));
    cancelLabel.SetFontSize(UiKit::Heading);
    UiKit::Localized(cancelLabel, "CANCEL", true);
    cancel.SetActive(false);
    m.autoSpinCancelBtn = &cancel;

    Label& hint = Text(frame, "SlotHint", 34, {940, 60}, UiKit::MutedText);
    UiKit::Place(hint, UiKit::Top, {0, -1330});
    m.bottomStandardText = &hint;
    Label& auto_ = Text(frame, "SlotAutospinText", 40, {940, 60}, UiKit::Gold);
    UiKit::Place(auto_, UiKit::Top, {0, -1328});
    UiKit::Localized(auto_, "AUTOSPIN", true);
    // The autospin text and the hint lie almost on the same spot, so only one of them should be on
    // at a time. The scene starts in the state without autospin: hint on, this text and the cancel
    // button off.
    auto_.SetActive(false);
    m.bottomAutoSpinText = &auto_;

    if (scene.menuBlock) BuildMenuTile(*scene.menuBlock, m);
}

}  // namespace quibb
