// The scene objects of a mission row: the panel's rows and the main menu's row.
#include <memory>
#include <string>

#include "core/UiKit.h"
#include "meta/SingleMissionView.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Panel.h"
#include "platform/engine/RectMask.h"

namespace quibb {

namespace {

// Gray marks the row's normal base and green its second look; BuildFrame lays both in the same
// place, so a change of state needs no rebuilding.
constexpr Color kGrayTop = Color::FromHex(0x43368A), kGrayBottom = Color::FromHex(0x2C2360);
constexpr Color kGrayBorder = Color::FromHex(0x6656B8);
constexpr Color kGreenTop = Color::FromHex(0xB4F5BF), kGreenBottom = Color::FromHex(0x62D177);
constexpr Color kGreenBorder = Color::FromHex(0x1E8E34);

// Makes a rounded gradient panel at an offset from the parent's centre. Raycasts are off, so these
// purely visual panels don't take taps meant for the claim button. The parent owns the node; the
// returned reference only points at it.
Panel& Fill(Node& parent, const char* name, Vec2 size, Vec2 at, Color top, Color bottom, float radius) {
    Panel& p = parent.AddChild<Panel>(name);
    p.SetGradient(top, bottom);
    p.SetCornerRadius(radius);
    p.SetRaycastTarget(false);
    p.SetSizeDelta(size);
    UiKit::Place(p, UiKit::Center, at);
    return p;
}

Image& Icon(Node& parent, const char* name, const char* art, Vec2 size, Vec2 at) {
    Image& i = UiKit::MakeIcon(parent, name, art, size);
    UiKit::Place(i, UiKit::Center, at);
    return i;
}

// Starts with empty text, which the row component fills through the pointer kept for it. Word wrap
// is off and overflow shrinks, so a long translation gets smaller on its one line and doesn't
// spill over its neighbours.
Label& Text(Node& parent, const char* name, float size, Vec2 box, Vec2 at, TextAlignment align, Color color) {
    Label& l = UiKit::MakeLabel(parent, name, "", size, true, color);
    l.SetSizeDelta(box);
    l.SetAlignment(align);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    UiKit::Place(l, UiKit::Center, at);
    return l;
}

// The row's look that both kinds share: the gray and the green base, the title's green strip, the progress bar
// with its stripes, its green overlay and its ratio, and the status marks and claim button of the right column.
struct Frame {
    // Positions are offsets from the row's centre with y upwards. In the panel row the title strip
    // sits at y 84 and is 76 high, so it covers 46 to 122 and stays within the half height of 131.
    Vec2 size;
    Vec2 titleBg, titleBgSize, title, titleSize, subtitle, subtitleSize;
    float titleFont, subtitleFont;
    Vec2 bar;  // left end, centre height
    float barHeight;
    Vec2 right;  // the right column's centre
    Vec2 button;
};

// Creates the shared nodes under n and stores a pointer to each part in the row, which doesn't own
// them. The row component must already hold its barMaxWidth, because the bar is sized from it
// here.
void BuildFrame(SingleMissionUI& row, Node& n, const Frame& f, const MissionRowStyle& style) {
    row.iconBgGray = &Fill(n, "GrayBg", f.size, {}, kGrayTop, kGrayBottom, 34);
    // The row keeps this base under a more general type, so the border calls cast it back. The
    // cast holds because Fill has just made a Panel.
    static_cast<Panel*>(row.iconBgGray)->SetBorderColor(kGrayBorder);
    static_cast<Panel*>(row.iconBgGray)->SetBorderWidth(3);
    Panel& green = Fill(n, "GreenBg", f.size, {}, kGreenTop, kGreenBottom, 34);
    green.SetBorderColor(kGreenBorder);
    green.SetBorderWidth(4);
    // Hidden by alpha and not by deactivation: the green base stays active over the gray one and
    // can be shown or faded through its alpha alone.
    green.SetAlpha(0);
    row.iconBgGreen = &green;

    Panel& titleBg =
        Fill(n, "GreenTitleBg", f.titleBgSize, f.titleBg, Color::FromHex(0x4FD36C), Color::FromHex(0x2FA84A), 22);
    titleBg.SetAlpha(0);
    row.greenTitleBg = &titleBg;
    row.titleText = &Text(n, "Title", f.titleFont, f.titleSize, f.title, TextAlignment::Left, UiKit::Text);
    row.subTitleText = &Text(n, "Subtitle", f.subtitleFont, f.subtitleSize, f.subtitle, TextAlignment::Left,
                             SingleMissionUI::subtitleColUnclaimed);

    // The width comes from the component and not from Frame, so whoever resizes the fill can work
    // against the same number that sized the track.
    const float barW = row.barMaxWidth;
    Panel& track = n.AddChild<Panel>("BarTrack");
    track.SetColor(Color(0, 0, 0, 0.38f));
    track.SetBorderColor(Color(1, 1, 1, 0.22f));
    track.SetBorderWidth(3);
    track.SetCornerRadius(f.barHeight / 2);
    track.SetRaycastTarget(false);
    track.SetSizeDelta({barW, f.barHeight});
    track.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the left middle, so f.bar is the bar's left end. The panel's bar starts at x
    // -240 and extends right by barW.
    track.SetPivot({0, 0.5f});
    track.SetAnchoredPosition(f.bar);
    Panel& fill = track.AddChild<Panel>("BarFill");
    fill.SetGradient(Color::FromHex(0xFFE27A), Color::FromHex(0xF5A623));
    fill.SetCornerRadius(f.barHeight / 2);
    fill.SetRaycastTarget(false);
    UiKit::Place(fill, UiKit::Left);
    // The fill starts empty and is anchored to the track's left edge, so widening it makes the bar
    // grow to the right.
    fill.SetSizeDelta({0, f.barHeight});
    row.progressBarRT = &fill;
    RectMask& clip = fill.AddChild<RectMask>("BarStripesClip");
    clip.SetRaycastTarget(false);
    UiKit::Stretch(clip, 6);
    Image& stripes = clip.AddChild<Image>("BarStripes");
    stripes.SetSprite(ArtCatalog::SpriteFor("xp_stripes"));
    stripes.SetColor(Color(1, 1, 1, 0.22f));
    stripes.SetRaycastTarget(false);
    stripes.SetAnchors({0, 0}, {0, 1});
    stripes.SetPivot({0, 0.5f});
    // The stripes have the full bar's width less the 6 units of margin on each side, whatever the
    // fill's width. The clip that stretches with the fill uncovers more of them as progress grows,
    // so the pattern isn't squeezed.
    stripes.SetSizeDelta({barW - 12, 0});
    // One material is shared by the rows that receive it, so a single change of offset moves the
    // stripes in them together. With none given, the image keeps its own material.
    if (style.stripes) stripes.SetSharedMaterial(style.stripes);
    row.barStripped = &stripes;
    Panel& overlay = track.AddChild<Panel>("GreenBarOverlay");
    overlay.SetGradient(Color::FromHex(0x4FD36C), Color::FromHex(0x1E8E34));
    overlay.SetCornerRadius(f.barHeight / 2);
    overlay.SetRaycastTarget(false);
    // This overlay covers the whole track and not just the fill, so once its alpha is raised the
    // bar looks full at any fill width.
    UiKit::Stretch(overlay);
    overlay.SetAlpha(0);
    row.greenBarOverlay = &overlay;
    Label& ratio = UiKit::MakeLabel(track, "Ratio", "", f.barHeight * 0.62f);
    UiKit::Stretch(ratio);
    ratio.SetOverflow(TextOverflow::Shrink);
    row.completionRatioText = &ratio;

    // The hourglass, the check with its caption and the claim button all gather around f.right, so
    // they overlap and stand for alternative states. In the panel row the check is at y -42 and
    // the caption at -106.
    row.inProgressStatus = &Icon(n, "InProgress", "hourglass", {82, 82}, f.right);
    Image& check = Icon(n, "CheckBox", "check", {88, 88}, {f.right.x, f.right.y + 14});
    row.checkBox = &check;
    Label& done = Text(n, "Completed", 28, {220, 36}, {f.right.x, f.right.y - 50}, TextAlignment::Center,
                       SingleMissionUI::subtitleColClaimed);
    done.SetOutlineWidth(0);
    UiKit::Localized(done, "MISSION_DONE", true);
    row.completedStatus = &done;

    // The button kind follows style.entry and not row.entryID. Entry 3 gets the ad look, the WATCH
    // text and the play mark; other entries get the plain claim button.
    const bool video = style.entry == 3;
    Button& claim = UiKit::MakeButton(n, style.claimName,
                                      video ? UiKit::ButtonStyle::AdPaid : UiKit::ButtonStyle::Primary, "", f.button);
    UiKit::Place(claim, UiKit::Center, f.right);
    // Relies on MakeButton giving the button a child named "Label" that is a Label; renaming it
    // there would break this lookup.
    Label& claimText = *static_cast<Label*>(claim.Find("Label"));
    claimText.SetOverflow(TextOverflow::Shrink);
    claimText.SetWordWrap(false);
    claimText.SetFontSize(f.button.y * 0.4f);
    UiKit::Localized(claimText, video ? "WATCH" : "CLAIM", true);
    if (video) {
        // The play mark sits on the button's left edge, half outside it; the text takes the rest.
        const float mark = f.button.y * 0.66f;
        claimText.SetFontSize(f.button.y * 0.36f);
        // The shift of a quarter mark moves the narrowed text off the icon. With a 104 high button
        // the mark is 68.64, so the text loses 54.32 of width and moves right by 17.16, leaving
        // about 44 free on the left and 10 on the right.
        claimText.SetSizeDelta({-(mark / 2 + 20), -16});
        claimText.SetAnchoredPosition({mark / 4, 0});
        Image& play = UiKit::MakeIcon(claim, "PlayIcon", "play", {mark, mark});
        UiKit::Place(play, UiKit::Left, {-mark / 2, 0});
    }
    // The button is built hidden, so a new row can't be claimed before its state has been set.
    claim.SetActive(false);
    row.claimBtn = &claim;
}

}  // namespace

SingleMissionUI& BuildPanelMissionRow(Node& parent, const MissionRowStyle& style) {
    Node& n = parent.AddChild<Node>(style.name);
    n.SetSizeDelta({960, 262});
    SingleMissionUI& row = n.AddComponent<SingleMissionUI>();
    row.entryID = style.entry;

    // Only an outline, as both gradient colours are clear. It is 24 larger than the row in each
    // direction, which leaves a margin of 12 on every side, and it stays inactive until the row
    // turns it on.
    Panel& border = Fill(n, "ClaimableBorder", {984, 286}, {}, Color::Clear(), Color::Clear(), 44);
    border.SetBorderColor(UiKit::Gold);
    border.SetBorderWidth(8);
    border.SetActive(false);
    row.imageBorder = &border;

    // The float fields have no initial value, so each one must be set before BuildFrame reads it.
    // A field added to Frame needs a value in both builders.
    Frame f;
    f.size = {960, 262};
    f.titleBg = {110, 84};
    f.titleBgSize = {700, 76};
    f.title = {135, 84};
    f.titleSize = {590, 64};
    f.titleFont = 44;
    f.subtitle = {100, 22};
    f.subtitleSize = {680, 48};
    f.subtitleFont = 34;
    f.bar = {-240, -62};
    f.barHeight = 56;
    f.right = {362, -56};
    f.button = {212, 104};
    BuildFrame(row, n, f, style);

    // The box spans x -454 to -250 and so ends 10 units before the bar starts at -240. The reward
    // icons inside are placed from the box's centre and share one spot, as alternatives to each
    // other.
    Panel& box = Fill(n, "RewardBox", {204, 214}, {-352, 0}, Color(0, 0, 0, 0.24f), Color(0, 0, 0, 0.3f), 28);
    row.iconRewardCoins = &Icon(box, "RewardCoins", "coins_small", {150, 150}, {0, 26});
    row.iconRewardCoinsHigh = &Icon(box, "RewardCoinsHigh", "coins_big", {158, 158}, {0, 26});
    row.iconRewardDiamonds = &Icon(box, "RewardDiamonds", "diamonds_pile", {150, 150}, {0, 26});
    row.rewardText = &Text(box, "Reward", 38, {196, 50}, {0, -72}, TextAlignment::Center, UiKit::Gold);

    // Entries count from 0 and the flag art from 1, so entry 0 uses mission_flag_1 and entry 3
    // uses mission_flag_4.
    Image& number =
        Icon(n, "TitleNumber", ("mission_flag_" + std::to_string(style.entry + 1)).c_str(), {52, 68}, {-206, 84});
    row.titleNumber = &number;
    return row;
}

SingleMissionUI& BuildMenuMissionRow(Node& parent, const MissionRowStyle& style) {
    Node& n = parent.AddChild<Node>(style.name);
    n.SetSizeDelta({1000, 236});
    SingleMissionUI& row = n.AddComponent<SingleMissionUI>();
    // The menu row always starts as entry 0, whatever style.entry says; the style's entry still
    // picks the kind of claim button in BuildFrame.
    row.entryID = 0;

    Frame f;
    f.size = {1000, 236};
    f.titleBg = {-6, 64};
    f.titleBgSize = {520, 68};
    f.title = {-10, 64};
    f.titleSize = {496, 58};
    f.titleFont = 40;
    f.subtitle = {-10, 8};
    f.subtitleSize = {496, 44};
    f.subtitleFont = 30;
    f.bar = {-258, -60};
    f.barHeight = 50;
    f.right = {368, -44};
    f.button = {208, 96};
    BuildFrame(row, n, f, style);

    Node& flag = n.AddChild<Node>("TitleNumber");
    flag.SetSizeDelta({64, 84});
    UiKit::Place(flag, UiKit::Center, {-452, 50});
    Image& flagImg = flag.AddChild<Image>("NumberFlag");
    flagImg.SetRaycastTarget(false);
    flagImg.SetPreserveAspect(true);
    UiKit::Stretch(flagImg);
    // Unlike a panel row, this one keeps all four flags ready, so its number can change later. The
    // list counts from 0: numberFlags[2] holds mission_flag_3.
    for (int i = 1; i <= 4; ++i) row.numberFlags.push_back(ArtCatalog::SpriteFor("mission_flag_" + std::to_string(i)));
    flagImg.SetSprite(row.numberFlags[0]);
    row.numberFlagImg = &flagImg;
    // titleNumber is the holder node and numberFlagImg the picture in it, so the flag can be
    // hidden or moved apart from changing its sprite.
    row.titleNumber = &flag;

    row.iconRewardCoins = &Icon(n, "RewardCoins", "coins_small", {132, 132}, {-346, -8});
    row.iconRewardCoinsHigh = &Icon(n, "RewardCoinsHigh", "coins_big", {140, 140}, {-346, -8});
    row.iconRewardDiamonds = &Icon(n, "RewardDiamonds", "diamonds_pile", {132, 132}, {-346, -8});
    // The small icons share one spot just left of the amount. An icon 52 wide at x 300 ends at
    // 326, and the text box begins at 333.
    row.iconRewardCoinsSmall = &Icon(n, "RewardCoinsSmall", "coin", {52, 52}, {300, 64});
    row.iconRewardDiamondsSmall = &Icon(n, "RewardDiamondsSmall", "diamond", {50, 50}, {300, 64});
    row.rewardText = &Text(n, "Reward", 40, {150, 52}, {408, 64}, TextAlignment::Left, UiKit::Gold);
    return row;
}

}  // namespace quibb
