// The VIP scene objects: the progress bar and the cards screen with its eight cards.
#include "meta/VipView.h"

#include <string>

#include "core/ButtonClickSound.h"
#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "core/UiUtils.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/ScrollView.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {

namespace {

// The canvases and the sparkle renderer share this layer, so their sorting orders can be compared
// with each other.
constexpr const char* kLayer = "MainMenu";
// Under the top bar (10) and the bottom panel (20), above the missions panel (5).
constexpr int kCardsOrder = 6;
// One below the top bar and above the cards screen, so the progress bar stays visible over that
// screen's dim.
constexpr int kBarOrder = 9;
// The track is as wide as the fill's travel; if the two differed, a full piece would stop short of
// the track's end or run past it.
constexpr float kBarTrack = VipController::kFillTravel;

// Indexed by the VipCards value and used in the art names, so the order must follow that enum.
constexpr const char* kArt[VipController::kCards] = {"bronze",   "silver", "gold",    "diamond",
                                                     "obsidian", "ruby",   "emerald", "sapphire"};

// Card 5 gives "Graphics/vip/vip_card_ruby". The same picture serves the big card, the bar, the
// menu badge and the collection row at different sizes. The index is not checked.
std::string CardArt(int card) {
    return std::string("Graphics/vip/vip_card_") + kArt[card];
}

// What value counts depends on type: 250000 with COINS is an amount of coins, 5 with
// FREE_PIGGY_BREAKS is a number of breaks.
struct Reward {
    CardRewardsType type;
    int32_t value;
};
// What each card pays when scratched: Silver raises the slot machine's spin cap, which the record relies on.
constexpr Reward kRewards[VipController::kCards] = {
    {CardRewardsType::COINS, 250000},  {CardRewardsType::SLOT_CAPACITY_100, 100},
    {CardRewardsType::GEMS, 500},      {CardRewardsType::COINS, 5000000},
    {CardRewardsType::REMOVE_ADS, 1},  {CardRewardsType::FREE_PIGGY_BREAKS, 5},
    {CardRewardsType::COINS, 1000000}, {CardRewardsType::GEMS, 2500},
};

// Makes an empty one-line label in a fixed box. Text too long for the box shrinks instead of
// wrapping or spilling over, which keeps translated texts and long prices inside their frames.
Label& FitLabel(Node& parent, const char* name, float size, Vec2 box, Color color = UiKit::Text) {
    Label& l = UiKit::MakeLabel(parent, name, "", size, true, color);
    l.SetSizeDelta(box);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    UiKit::BestFit(l);
    return l;
}

// Builds one card from back to front: picture, reward band, scratch cover, the eight piece covers
// and the grid. The order of the AddChild calls is the drawing order, so moving a block changes
// what hides what. The position x is measured from the centre of the content, not from its pivot.
// Every part that changes later is stored in the VipCardBig, which holds plain pointers into the
// node tree.
VipCardBig& BuildCard(Node& content, int index, float x) {
    const std::string n = VipCardsPopup::cardNames[static_cast<size_t>(index)];
    Node& rt = content.AddChild<Node>("VipCard" + n);
    rt.SetSizeDelta({640, 935});
    UiKit::Place(rt, UiKit::Center, {x, -30});
    VipCardBig& card = rt.AddComponent<VipCardBig>();
    card.rt = &rt;
    // The same string names the scene nodes and goes into the spend report, so a change in
    // cardNames reaches both.
    card.cardName = n;
    card.rewardType = kRewards[index].type;
    card.value = kRewards[index].value;

    Image& bg = UiKit::MakeIcon(rt, "VipCardBG" + n, CardArt(index), {640, 935});
    bg.SetPreserveAspect(false);
    UiKit::Place(bg, UiKit::Center);
    card.cardImg_BG = &bg;
    // The reward line on a dark band over the card's badge, under the cover.
    Panel& band =
        UiKit::MakePill(rt, "VipCardRewardBand" + n, {580, 140}, Color(0.1f, 0.07f, 0.25f, 0.88f), UiKit::PanelBorder);
    UiKit::Place(band, UiKit::Center, {0, 60});
    Label& reward = FitLabel(band, ("VipCardReward" + n).c_str(), 60, {540, 110}, UiKit::Gold);
    UiKit::Place(reward, UiKit::Center);
    card.rewardText = &reward;
    // The scratch-off cover over the whole card.
    Image& cover = UiKit::MakeIcon(rt, "VipCardCover" + n, "scratch_foil", {600, 895});
    // The cover has to fill 600 by 895 exactly, the area of the pieces: two columns of 300 and
    // four rows of 223.75.
    cover.SetPreserveAspect(false);
    UiKit::Place(cover, UiKit::Center);
    card.cardImg_FG = &cover;

    // The eight pieces, two columns of four, each under its own cover until complete.
    const Vec2 piece{300, 223.75f};
    for (int p = 0; p < VipCardBig::kPieces; ++p) {
        // Node names count pieces from 1 while the arrays count from 0, so piece 0 of the Bronze
        // card is "VipPieceCoverBronze1".
        const std::string pn = n + std::to_string(p + 1);
        // Even pieces go to the left column at x -150 and odd ones to the right at +150, so pieces
        // 0 and 1 share the top row and piece 7 is at the bottom right.
        const float px = (p % 2 == 0 ? -1.0f : 1.0f) * piece.x / 2;
        // The integer division p / 2 is the row and must happen before the conversion to float.
        // The rows lie at 335.6, 111.85, -111.9 and -335.65, where 335.6 is about one and a half
        // piece heights above the centre.
        const float py = 335.6f - piece.y * static_cast<float>(p / 2);
        Image& lock = rt.AddChild<Image>("VipPieceCover" + pn);
        lock.SetColor(Color::FromHex(0x2A1F5C, 0.96f));
        // Six units smaller each way, which leaves a gap between neighbours as wide as the grid
        // lines drawn there.
        lock.SetSizeDelta({piece.x - 6, piece.y - 6});
        lock.SetRaycastTarget(true);
        UiKit::Place(lock, UiKit::Center, {px, py});
        Image& pad = UiKit::MakeIcon(lock, "VipPiecePadlock" + pn, "padlock", {70, 70});
        UiKit::Place(pad, UiKit::Center, {0, 40});
        card.piecesBuy_BG[static_cast<size_t>(p)] = &lock;

        // The whole piece takes the tap; only the next piece to complete shows its price pill.
        Button& buy = lock.AddChild<Button>("VipPieceBuy" + pn);
        UiKit::Stretch(buy);
        Image& hit = buy.AddChild<Image>("VipPieceHit" + pn);
        UiKit::Stretch(hit);
        // The hit image is transparent, so the cover and padlock stay visible while the button has
        // a graphic as large as the piece.
        hit.SetColor(Color::Clear());
        buy.SetTargetGraphic(&hit);
        buy.AddComponent<ButtonClickSound>();
        card.piecesBuy_Btn[static_cast<size_t>(p)] = &buy;
        Panel& priceBox = UiKit::MakePill(buy, "VipPiecePriceBox" + pn, {230, 78}, Color::FromHex(0x34C759),
                                          Color::FromHex(0x1E8E34));
        // The pill lies over the hit image, so it must let touches through for the button to get
        // them.
        priceBox.SetRaycastTarget(false);
        UiKit::Place(priceBox, UiKit::Center, {0, -50});
        Label& price = FitLabel(priceBox, ("VipPiecePrice" + pn).c_str(), 40, {200, 64});
        UiKit::Place(price, UiKit::Center);
        card.piecesBuy_Price[static_cast<size_t>(p)] = &price;
    }
    // The grid over the pieces while the card is incomplete.
    Node& grid = rt.AddChild<Node>("VipCardGrid" + n);
    // All the lines hang under one node, so the card can show or hide the grid in one step through
    // cardGrid.
    UiKit::Stretch(grid);
    Image& v = grid.AddChild<Image>("VipGridV");
    v.SetColor(UiKit::PanelBorder);
    v.SetSizeDelta({6, 895});
    v.SetRaycastTarget(false);
    UiKit::Place(v, UiKit::Center);
    // Three lines separate four rows: 447.5 is half the height of 895, which puts them at 223.75,
    // 0 and -223.75, on the borders between the pieces.
    for (int r = 1; r < 4; ++r) {
        Image& h = grid.AddChild<Image>("VipGridH" + std::to_string(r));
        h.SetColor(UiKit::PanelBorder);
        h.SetSizeDelta({600, 6});
        h.SetRaycastTarget(false);
        UiKit::Place(h, UiKit::Center, {0, 447.5f - piece.y * static_cast<float>(r)});
    }
    card.cardGrid = &grid;
    return card;
}

}  // namespace

// Builds the bar and stores its parts in the controller, which from then on moves the fill, swaps
// the art and writes the text. The controller does not own these nodes; it keeps pointers into the
// tree under the canvas.
void BuildVipBar(Node& canvas, VipController& vip) {
    Node& root = UiKit::MakeCanvas(canvas, "VipBarCanvas", kLayer, kBarOrder);
    Node& bar = root.AddChild<Node>("VipBar");
    bar.SetSizeDelta({1040, 120});
    // The bar reaches 6 units up behind the top bar, which has the higher order and hides the
    // overlap, so no gap shows between them.
    UiKit::Place(bar, UiKit::Top, {0, -kTopBarHeight + 6});
    vip.topBar_RT = &bar;

    Button& tap = bar.AddChild<Button>("VipBarBtn");
    UiKit::Stretch(tap);
    Panel& back = tap.AddChild<Panel>("VipBarBG");
    UiKit::Stretch(back);
    back.SetColor(Color(0, 0, 0, 0.45f));
    back.SetCornerRadius(40);
    back.SetBorderColor(UiKit::PanelBorder);
    back.SetBorderWidth(4);
    tap.SetTargetGraphic(&back);
    vip.topBarButton = &tap;

    Image& small = UiKit::MakeIcon(bar, "VipBarCard", CardArt(0), {82, 112});
    UiKit::Place(small, UiKit::Left, {24, 0});
    vip.loadingBar_SmallCard_Img = &small;

    // The fill keeps its full width and slides in from the left, and this mask cuts off whatever
    // lies outside the track. Without it an empty fill would show to the left of the bar.
    RectMask& track = bar.AddChild<RectMask>("VipBarTrack");
    track.SetSizeDelta({kBarTrack, 64});
    track.SetColor(Color(1, 1, 1, 0.12f));
    track.SetRaycastTarget(false);
    UiKit::Place(track, UiKit::Left, {130, 0});
    Image& trackBg = track.AddChild<Image>("VipBarTrackBG");
    UiKit::Stretch(trackBg);
    trackBg.SetColor(Color(1, 1, 1, 0.12f));
    trackBg.SetRaycastTarget(false);
    vip.loadingBar_BG_Img = &trackBg;
    // The fill's right edge sits at its anchored x + 666.5 from the track's left: -666.5 is empty, +188.8 full.
    Node& origin = track.AddChild<Node>("VipBarFillOrigin");
    // A node of zero width placed 666.5 from the track's left cancels the offset in the
    // controller's x values. At a quarter the fill's x is -452.675, so its right edge lies 213.825
    // into the track, a quarter of 855.3.
    origin.SetSizeDelta({0, 64});
    UiKit::Place(origin, UiKit::Left, {-VipController::kFillEmptyX, 0});
    Image& fill = origin.AddChild<Image>("VipBarFill");
    fill.SetSizeDelta({kBarTrack, 64});
    fill.SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the right edge, the anchored x is the point the fill has reached. A
    // centred pivot would shift the whole scale by half the track.
    fill.SetPivot({1, 0.5f});
    fill.SetAnchoredPosition({VipController::kFillEmptyX, 0});
    fill.SetRaycastTarget(false);
    // One image plays both parts: the controller moves it as loadingBar_RT and changes its sprite
    // and colour as loadingBar_FG_Img.
    vip.loadingBar_RT = &fill;
    vip.loadingBar_FG_Img = &fill;

    // Added after the fill, so the numbers are drawn on top of it.
    Label& text = FitLabel(track, "VipBarText", 40, {kBarTrack - 40, 60});
    UiKit::Place(text, UiKit::Center);
    vip.barPorgressText = &text;

    // A child of the bar and not of the track, so the mask does not cut the sparkles off.
    ParticleRenderer& pr = bar.AddChild<ParticleRenderer>("VipBarSparkles");
    pr.SetSortingLayer(kLayer);
    pr.SetSortingOrder(kBarOrder);
    UiKit::Place(pr, UiKit::Center);
    ParticleEmitter& e = pr.AddComponent<ParticleEmitter>();
    // UpdateBarUI plays and stops the emitter around a fill move, so it must not start by itself.
    // Looping keeps it going for however long the move takes.
    e.playOnAwake = false;
    e.looping = true;
    // At 30 a second and lifetimes of 0.3 to 0.6 seconds, about 9 to 18 sparkles are alive at
    // once, well below the cap of 40.
    e.rateOverTime = 30;
    e.maxParticles = 40;
    e.startLifetimeMin = 0.3f;
    e.startLifetimeMax = 0.6f;
    e.startSpeedMin = 80;
    e.startSpeedMax = 200;
    e.startSizeMin = 16;
    e.startSizeMax = 30;
    e.startColorMin = UiKit::Gold;
    e.startColorMax = Color::White();
    e.colorAtEnd = Color::White().WithAlpha(0);
    vip.loadingBar_PS = &e;

    // Per card: its small picture beside the striped fill; the track keeps its plain tint.
    for (int c = 0; c < VipController::kCards; ++c) {
        // The background names stay empty, which SetTopBarCardLevel takes as leaving the track
        // alone. An empty name in either of these two arrays would clear the image instead.
        vip.topLoadingBar_SmallCard_Sprite[static_cast<size_t>(c)] = CardArt(c);
        vip.topLoadingBar_FG_Sprite[static_cast<size_t>(c)] = "vip_bar_fill";
    }
    fill.SetPreserveAspect(false);
    // Has to come after the loop: with the names still empty, this call would clear the small card
    // and make the fill transparent.
    vip.SetTopBarCardLevel(0);
}

// Builds the main menu's summary of the cards. Each card gets a faint slot with its icon exactly
// on top, so an icon scaled to zero uncovers the slot.
void BuildVipMenuBadge(Node& menu, VipController& vip) {
    Panel& badge = UiKit::MakePill(menu, "VipMenuBadge", {220, 210}, Color(0, 0, 0, 0.35f), UiKit::PanelBorder);
    badge.SetCornerRadius(30);
    badge.SetRaycastTarget(false);
    UiKit::Place(badge, UiKit::TopLeft, {22, -236});
    Label& count = FitLabel(badge, "VipMenuCount", UiKit::Body, {190, 56}, UiKit::Gold);
    UiKit::Place(count, UiKit::Top, {0, -12});
    vip.mainMenuVipProgressText = &count;
    // Two rows of four: the scratched cards show, the others stay as faint outlines.
    for (int c = 0; c < VipController::kCards; ++c) {
        // The remainder gives the column and the integer quotient the row: x is -72, -24, 24 or 72
        // and y is -12 or -78. Card 5 lands at -24, -78. The steps of 48 and 66 leave 8 units
        // between slots of 40 by 58.
        const Vec2 at{-72 + 48 * static_cast<float>(c % 4), -12 - 66 * static_cast<float>(c / 4)};
        Panel& slot = badge.AddChild<Panel>("VipMenuSlot" + std::to_string(c));
        slot.SetColor(Color(1, 1, 1, 0.08f));
        slot.SetCornerRadius(6);
        slot.SetSizeDelta({40, 58});
        slot.SetRaycastTarget(false);
        UiKit::Place(slot, UiKit::Center, at);
        Image& icon = UiKit::MakeIcon(badge, "VipMenuCard" + std::to_string(c), CardArt(c), {40, 58});
        UiKit::Place(icon, UiKit::Center, at);
        vip.mainMenuVipCardsIconsRT[static_cast<size_t>(c)] = &icon;
    }
    // The icons are created at full size and the count is empty, so this first pass, after all
    // pointers are set, hides the unscratched cards and writes the number.
    vip.RescanMainMenu(0);
}

// Builds the cards screen and links it with the controller in both directions. The visible parts
// go under the canvas, while the mask painter and its hit plane go under the world node. The
// returned popup is a component of the canvas root and lives as long as that node.
VipCardsPopup& BuildVipCards(Node& world, Node& canvas, VipController& vip, Tutorial* tutorial) {
    Node& root = UiKit::MakeCanvas(canvas, "VipCards", kLayer, kCardsOrder, false);
    VipCardsPopup& ui = root.AddComponent<VipCardsPopup>();
    ui.c = &root;
    ui.vip = &vip;
    ui.tutorial = tutorial;
    // PieceCompleted reaches the screen through this pointer; while it is null, a completed piece
    // opens nothing.
    vip.vipPopup = &ui;

    Panel& dim = UiKit::MakeDim(root, "VipCardsDim", 0);
    dim.SetRaycastTarget(true);
    ui.fadeBg = &dim;

    Node& rt = root.AddChild<Node>("VipCardsPanel");
    UiKit::Stretch(rt);
    // The panel starts 1920 units above its resting place. The title, carousel, arrows, collection
    // row and hand are all its children and move with it, while the dim stays on the root.
    rt.SetAnchoredPosition({0, 1920});
    ui.rt = &rt;

    Label& title = FitLabel(rt, "VipCardsTitle", UiKit::Title, {900, 100}, UiKit::Gold);
    // Under the top bar and the VIP bar.
    UiKit::Place(title, UiKit::Top, {0, -kTopBarHeight - 160});
    UiKit::Localized(title, "VIP_CARDS", true);

    // A frame behind the carousel, so the play screen under it stays out of the way.
    Panel& frame = UiKit::MakePanel(rt, "VipCardsFrame", {1060, 1380});
    UiKit::Place(frame, UiKit::Center, {0, -50});
    frame.SetRaycastTarget(true);

    ScrollView& scroll = rt.AddChild<ScrollView>("VipCardsScroll");
    // Cards are 640 wide and 1087 apart, so with one centred its neighbour begins 767 from the
    // middle, outside the 540 that this view shows to each side.
    scroll.SetSizeDelta({1080, 1000});
    UiKit::Place(scroll, UiKit::Center, {0, 10});
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    scroll.SetMovement(ScrollView::MovementType::Clamped);
    // Without inertia the content stops with the finger, and the popup alone decides which card to
    // bring to the centre.
    scroll.SetInertia(false);
    ui.scroll = &scroll;
    Node& content = *scroll.Content();
    // Eight spacings of 1087 make 8696.
    const float width = VipCardsPopup::kCardSpacing * VipCardsPopup::kCards;
    content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is at 1/16 of the width, 543.5 from the left edge, which is the middle of card 0.
    // An anchored x of 0 therefore centres card 0 and -1087 centres card 1, as kCardSpacing
    // requires.
    content.SetPivot({0.5f / VipCardsPopup::kCards, 0.5f});
    content.SetSizeDelta({width, 1000});
    content.SetAnchoredPosition({0, 0});
    ui.scrollContent = &content;
    // Cards are placed from the content's centre, so this is the distance from the pivot to it:
    // 0.4375 * 8696 = 3804.5. Card 0 goes to -3804.5 and card 7 to 7609 - 3804.5 = 3804.5.
    const float centreFromPivot = (0.5f - 0.5f / VipCardsPopup::kCards) * width;
    for (int i = 0; i < VipCardsPopup::kCards; ++i)
        ui.cards[static_cast<size_t>(i)] =
            &BuildCard(content, i, VipCardsPopup::kCardSpacing * static_cast<float>(i) - centreFromPivot);

    Button& left = UiKit::MakeButton(rt, "VipCardsLeftBtn", UiKit::ButtonStyle::Secondary, "", {110, 150});
    UiKit::Place(left, UiKit::Left, {4, 10});
    UiKit::Place(UiKit::MakeIcon(left, "VipCardsLeftArrow", "arrow", {70, 70}), UiKit::Center);
    // One arrow picture serves both sides; the left button is turned half round and its picture
    // with it.
    left.SetLocalEulerAngles({0, 0, 180});
    ui.leftBtn = &left;
    Button& right = UiKit::MakeButton(rt, "VipCardsRightBtn", UiKit::ButtonStyle::Secondary, "", {110, 150});
    UiKit::Place(right, UiKit::Right, {-4, 10});
    UiKit::Place(UiKit::MakeIcon(right, "VipCardsRightArrow", "arrow", {70, 70}), UiKit::Center);
    ui.rightBtn = &right;

    // The scratched cards' small icons, in a row under the carousel.
    Node& row = rt.AddChild<Node>("VipCardsCollection");
    row.SetSizeDelta({1000, 110});
    UiKit::Place(row, UiKit::Bottom, {0, kBottomPanelHeight + 40});
    for (int i = 0; i < VipCardsPopup::kCards; ++i) {
        Image& icon = UiKit::MakeIcon(
            row, "VipCollected" + std::string(VipCardsPopup::cardNames[static_cast<size_t>(i)]), CardArt(i), {72, 105});
        // The eight icons run from -437.5 to 437.5 in steps of 125, centred in the row.
        UiKit::Place(icon, UiKit::Center, {-437.5f + 125 * static_cast<float>(i), 0});
        icon.SetLocalScale({0, 0, 1});
        ui.smallCollectionCardsRT[static_cast<size_t>(i)] = &icon;
    }

    Image& hand = UiKit::MakeIcon(rt, "VipCardsHand", "hand", {170, 170});
    UiKit::Place(hand, UiKit::Center);
    // Scaled to zero so that it exists but cannot be seen; as the last child of the panel it is
    // drawn over the cards.
    hand.SetLocalScale({0, 0, 0});
    ui.handRectTransform = &hand;

    // The painter of the covers and the plane its rays hit.
    ScratchTextureMask& stm = world.AddChild<Node>("VipScratchMask").AddComponent<ScratchTextureMask>();
    stm.brushTexture = ScratchTextureMask::MakeRoundBrush(48);
    ui.stm = &stm;
    PlaneCollider& plane = world.AddChild<PlaneCollider>("VipScratchHitPlane");
    // Taken from the popup's own constant, so that the plane and the code casting rays at it agree
    // on the layer.
    plane.SetLayer(VipCardsPopup::kHitPlaneLayer);
    ui.hitPlane = &plane;
    return ui;
}

}  // namespace quibb
