/*
 * Builds the node tree of the bingo screen in code and hands the controller pointers to the parts
 * that change later. BuildBingo is the single entry: it makes the conveyor, the card groups, the
 * side panels and the sub-menu, and passes the sub-menu's three pages to BuildStartMenu,
 * BuildDialog and BuildResult. The state they share is the BingoUI inside the controller; each
 * builder stores its nodes there, and texts that depend on the game are left empty or at a start
 * value. Creation order matters, as later siblings lie over earlier ones. The controller's Bind
 * runs only after all the builders, and the first tile selection follows it.
 */
#include "minigames/bingo/BingoView.h"

#include <string>

#include "core/UiKit.h"
#include "minigames/bingo/BingoController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/RectMask.h"

namespace quibb {

namespace {

constexpr Color kFelt = Color::FromHex(0x14644A), kFeltDark = Color::FromHex(0x0A3A2B);
constexpr Color kCardFace = Color::FromHex(0xFFF7E0), kCellFace = Color::FromHex(0xFFFFFF);
// kSelector also colours the band of the small cards on the start menu's tiles, so a change here
// shows in both places.
constexpr Color kSelector = Color::FromHex(0xE84545), kPatternMark = Color::FromHex(0xFF7A59);
constexpr Color kChestBg = Color::FromHex(0xFFD54A);
// The index is the column, as in BingoCard: column c holds c x 15 + 1 to c x 15 + 15, so "G" at
// index 3 heads 46 to 60. The letters also serve as node names on the cards and on the side board.
constexpr const char* kLetters[5] = {"B", "I", "N", "G", "O"};

// A name or text of a prefix, a number and a suffix (appended: g++ 12 warns wrongly on chains of +).
std::string Cat(const char* prefix, long long n, const char* suffix) {
    // Either end may be empty: Cat("x", 4, "") gives "x4" and Cat("", 3, " x") gives "3 x".
    std::string s(prefix);
    s.append(std::to_string(n));
    s.append(suffix);
    return s;
}

// A tile's selection frame: a gold shape just behind the tile's face, faded in when selected.
Panel& Frame(Node& tile, float radius) {
    // Callers must call this before they add the tile's Face, or the gold shape would cover the
    // face instead of lying behind it. The negative inset makes the frame 7 units larger than the
    // tile on each side, and that rim is what is seen.
    Panel& frame = tile.AddChild<Panel>("Frame");
    UiKit::Stretch(frame, -7);
    frame.SetColor(UiKit::Gold);
    frame.SetCornerRadius(radius);
    frame.SetRaycastTarget(false);
    return frame;
}

// Base for the labels here whose text is a literal or is set at run time. The text stays on one
// line and shrinks to fit the box, so a long number or translation gets smaller instead of
// wrapping or spilling over its neighbours.
Label& Text(Node& parent, const char* name, std::string text, float size, Vec2 box, Color color = UiKit::Text) {
    Label& l = UiKit::MakeLabel(parent, name, std::move(text), size, true, color);
    l.SetSizeDelta(box);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    return l;
}

// Makes the label empty and leaves the wording to UiKit::Localized, which gets the term's key, not
// a text to show. It goes through Text, so long translations shrink in the same way.
Label& Term(Node& parent, const char* name, const char* term, float size, Vec2 box, bool upper = true,
            Color color = UiKit::Text) {
    Label& l = Text(parent, name, "", size, box, color);
    UiKit::Localized(l, term, upper);
    return l;
}

// The button is made without a caption, then its child named "Label" is looked up and tied to the
// term. The cast is unchecked and relies on MakeButton giving each button a Label under that name;
// the other lookups of "Label" below rely on the same.
Button& LocalizedButton(Node& parent, const char* name, UiKit::ButtonStyle style, const char* term, Vec2 size) {
    Button& b = UiKit::MakeButton(parent, name, style, "", size);
    auto& label = *static_cast<Label*>(b.Find("Label"));
    label.SetOverflow(TextOverflow::Shrink);
    label.SetWordWrap(false);
    UiKit::Localized(label, term, true);
    return b;
}

// One card: its letter row and 25 cells of `cell` units.
void BuildCard(Node& parent, BingoUI::Card& card, const std::string& name, float cell, Vec2 at) {
    // Everything on the card scales from the cell size, so one function serves the three layouts.
    // With a cell of 156, pad is 18.72 and header 124.8, which makes the card 817.44 wide and
    // 942.24 high; with 86 it is 450.64 by 519.44.
    const float pad = cell * 0.12f, header = cell * 0.8f;
    const float w = cell * 5 + pad * 2, h = cell * 5 + pad * 2 + header;
    Panel& face = UiKit::MakePanel(parent, name, {w, h});
    face.SetColor(kCardFace);
    face.SetCornerRadius(cell * 0.25f);
    face.SetAnchoredPosition(at);
    card.node = &face;
    for (int i = 0; i < 5; ++i) {
        Label& l = Text(face, kLetters[i], kLetters[i], header * 0.8f, {cell, header});
        l.SetOutlineWidth(3);
        l.SetOutlineColor(Color::FromHex(0x1B1140));
        // Letters are placed from the top centre, so column 2 sits at 0 and the others at one or
        // two cells to either side. For a cell of 156 that is -312, -156, 0, 156 and 312, the
        // centres of the cell columns below.
        UiKit::Place(l, UiKit::Top, {-2 * cell + cell * static_cast<float>(i), -pad * 0.5f});
        card.letters[static_cast<size_t>(i)] = &l;
    }
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The index is the same as in BingoCard::numbers, so a view and its number share one
            // index: row 1, column 3 is index 8. The node name uses row then column instead, here
            // "Cell13".
            BingoUI::Cell& v = card.cells[static_cast<size_t>(c + 5 * r)];
            Button& b = face.AddChild<Button>(Cat(Cat("Cell", r, "").c_str(), c, ""));
            // The button is 6 smaller than its grid step and is shifted by 3 below, which leaves a
            // gap of 6 between neighbours. Rows start under the header, and y is negative because
            // it is measured down from the card's top left corner.
            b.SetSizeDelta({cell - 6, cell - 6});
            UiKit::Place(b, UiKit::TopLeft,
                         {pad + cell * static_cast<float>(c) + 3, -(pad + header + cell * static_cast<float>(r) + 3)});
            Panel& bg = b.AddChild<Panel>("Face");
            UiKit::Stretch(bg);
            bg.SetColor(kCellFace);
            bg.SetCornerRadius(cell * 0.18f);
            bg.SetBorderColor(Color::FromHex(0xD9CFB0));
            bg.SetBorderWidth(2);
            // The button node has no graphic of its own, so the face is named as the one that
            // answers a press.
            b.SetTargetGraphic(&bg);
            b.SetPressedScale(0.94f);
            // From here the layers go from back to front: chest background, pattern mark,
            // selector, chest icon, number. The number comes last so that it stays readable on a
            // marked cell. The three markers take no raycasts, so a tap on them is left to the
            // button below.
            Panel& yellow = b.AddChild<Panel>("YellowMarker");
            UiKit::Stretch(yellow, 4);
            yellow.SetColor(kChestBg);
            yellow.SetCornerRadius(cell * 0.16f);
            yellow.SetRaycastTarget(false);
            Panel& red = b.AddChild<Panel>("RedMarker");
            UiKit::Stretch(red, 2);
            // The mark is translucent, so that what lies under it still shows through.
            red.SetColor(kPatternMark.WithAlpha(0.55f));
            red.SetCornerRadius(cell * 0.16f);
            red.SetRaycastTarget(false);
            // The radius is half of the side, which turns the panel into a disc: for a cell of 156
            // the side is 121.68 and the radius 60.84.
            Panel& sel = b.AddChild<Panel>("RedSelector");
            sel.SetSizeDelta({cell * 0.78f, cell * 0.78f});
            UiKit::Place(sel, UiKit::Center);
            sel.SetColor(kSelector);
            sel.SetCornerRadius(cell * 0.39f);
            sel.SetBorderColor(Color::FromHex(0xFFFFFF, 0.8f));
            sel.SetBorderWidth(3);
            sel.SetRaycastTarget(false);
            Image& chest = UiKit::MakeIcon(b, "ChestImage", "chest", {cell * 0.4f, cell * 0.4f});
            UiKit::Place(chest, UiKit::TopRight, {-3, -3});
            Label& num = Text(b, "Number", "", cell * 0.42f, {cell - 10, cell - 10}, Color::FromHex(0x2A1F5C));
            UiKit::Place(num, UiKit::Center);
            v.button = &b;
            v.text = &num;
            v.yellowMarker = &yellow;
            v.redMarker = &red;
            v.redSelector = &sel;
            v.chestImage = &chest;
            // A new card is blank: its number labels are empty and the markers and the chest are
            // hidden. What is drawn on them is set later through the pointers in `card`.
            yellow.SetActive(false);
            red.SetActive(false);
            sel.SetActive(false);
            chest.SetActive(false);
        }
    }
    // The celebration: turning rays and a "BINGO!" that pops and fades.
    Node& cel = face.AddChild<Node>("Celebration");
    // The celebration is the card's last child and has its full size, so it lies over the cells.
    // It starts hidden and is reached through card.celebration.
    cel.SetSizeDelta({w, h});
    UiKit::Place(cel, UiKit::Center);
    Image& rays = UiKit::MakeIcon(cel, "Rays", "rays", {w * 1.1f, w * 1.1f});
    UiKit::Place(rays, UiKit::Center);
    rays.SetColor(Color::FromHex(0xFFD54A, 0.8f));
    Image& star = UiKit::MakeIcon(cel, "Star", "star", {w * 0.5f, w * 0.5f});
    UiKit::Place(star, UiKit::Center, {0, cell * 0.4f});
    Label& text = Text(cel, "Text", "BINGO!", cell * 1.0f, {w, cell * 1.3f}, UiKit::Gold);
    text.SetOutlineWidth(6);
    text.SetOutlineColor(Color::FromHex(0x7A1010));
    UiKit::Place(text, UiKit::Center, {0, -cell * 0.6f});
    cel.SetActive(false);
    card.celebration = &cel;
}

// Fills the first page of the sub-menu from top to bottom: cards, chests, chest summary, bet,
// buttons. The sections are placed by fixed distances from the panel's top edge, so making one
// taller means moving those under it as well.
void BuildStartMenu(Node& menu, BingoController& bingo) {
    BingoUI& ui = bingo.ui;
    Panel& panel = UiKit::MakePanel(menu, "StartPanel", {1000, 1360});
    UiKit::Place(panel, UiKit::Center, {0, -40});
    Label& title = Term(panel, "Title", "MENU_BINGO", UiKit::Title, {900, 100}, true, UiKit::Gold);
    UiKit::Place(title, UiKit::Top, {0, -30});

    // The card tiles.
    Label& cardsTitle = Term(panel, "CardsTitle", "BINGO_CARDS", UiKit::Body, {900, 56}, true, UiKit::MutedText);
    UiKit::Place(cardsTitle, UiKit::Top, {0, -140});
    // Tile k stands for card setting k + 1: these are the values BingoTables::BingoMultiplier
    // gives for settings 1, 2 and 3. Change the two together, or the tile will promise a different
    // number of cards.
    const int counts[3] = {1, 2, 4};
    for (int k = 0; k < 3; ++k) {
        Button& b = panel.AddChild<Button>(Cat("CardTile", k, ""));
        b.SetSizeDelta({280, 250});
        // Tiles of 280 at steps of 300 leave 20 between them, and two neighbouring frames that
        // stick out by 7 each take 14 of that.
        UiKit::Place(b, UiKit::Top, {-300.0f + 300.0f * static_cast<float>(k), -205});
        Panel& frame = Frame(b, 36);
        Panel& face = b.AddChild<Panel>("Face");
        UiKit::Stretch(face);
        face.SetColor(Color::FromHex(0x1B1140));
        face.SetCornerRadius(30);
        b.SetTargetGraphic(&face);
        RectMask& mask = b.AddChild<RectMask>("Mask");
        UiKit::Stretch(mask, 6);
        Panel& bg = mask.AddChild<Panel>("BgSelector");
        // This is exactly the inside of the mask: 280 - 12 by 250 - 12. The gradient therefore
        // fills the tile at rest and is cut at the mask's edge when it is moved.
        bg.SetSizeDelta({268, 238});
        UiKit::Place(bg, UiKit::Center);
        bg.SetGradient(Color::FromHex(0xFFE37A), Color::FromHex(0xF5B82E));
        bg.SetCornerRadius(26);
        bg.SetRaycastTarget(false);
        Label& top = Text(b, "TopText", Cat("x", counts[k], ""), UiKit::Heading, {260, 70});
        UiKit::Place(top, UiKit::Top, {0, -10});
        Node& pic = b.AddChild<Node>("Cards");
        pic.SetSizeDelta({200, 150});
        UiKit::Place(pic, UiKit::Bottom, {0, 18});
        // A picture of the cards: one, two or four small cards with their grid.
        const int n = counts[k];
        // Sizes are chosen so that the picture fits its 200 x 150 box. Four cards of 80 x 66, with
        // centres 88 and 72 apart, take 168 x 138 and leave gaps of 8 and 6.
        const float cw = n == 1 ? 110 : 80, ch = n == 1 ? 130 : (n == 2 ? 110 : 66);
        for (int i = 0; i < n; ++i) {
            // Even cards go left and odd ones right; with four, cards 0 and 1 form the upper row
            // and 2 and 3 the lower.
            const float x = n == 1 ? 0 : (n == 2 ? (i == 0 ? -44.0f : 44.0f) : (i % 2 == 0 ? -44.0f : 44.0f));
            const float y = n == 4 ? (i < 2 ? 36.0f : -36.0f) : 0.0f;
            Panel& mini = pic.AddChild<Panel>(Cat("Mini", i, ""));
            mini.SetSizeDelta({cw, ch});
            UiKit::Place(mini, UiKit::Center, {x, y});
            mini.SetColor(kCardFace);
            mini.SetCornerRadius(10);
            mini.SetBorderColor(Color::FromHex(0x3A1C71));
            mini.SetBorderWidth(3);
            mini.SetRaycastTarget(false);
            Panel& band = mini.AddChild<Panel>("Band");
            UiKit::StretchTop(band, ch * 0.22f);
            band.SetColor(kSelector);
            band.SetCornerRadius(8);
            band.SetRaycastTarget(false);
        }
        // The selector component sits on the button's own node and works on the parts given here.
        // BindTap is called last, when the button and the other fields are set.
        MenuBingoCardSelector& tile = b.AddComponent<MenuBingoCardSelector>();
        tile.button = &b;
        tile.selectorBorderSelected = &frame;
        tile.topText = &top;
        tile.bgSelector = &bg;
        tile.BindTap();
        ui.menuBingoCardSelectors[static_cast<size_t>(k)] = &tile;
        (void)pic;
    }

    // The chest tiles.
    Label& chestTitle = Term(panel, "ChestTitle", "BINGO_CHESTS", UiKit::Body, {900, 56}, true, UiKit::MutedText);
    UiKit::Place(chestTitle, UiKit::Top, {0, -480});
    // k is the chest option and indexes the tables in BingoTables; the 4 equals kChestOptions.
    // Steps of 230 from -345 put the tiles at -345, -115, 115 and 345, even about the middle of
    // the panel.
    for (int k = 0; k < 4; ++k) {
        Button& b = panel.AddChild<Button>(Cat("ChestTile", k, ""));
        b.SetSizeDelta({210, 250});
        UiKit::Place(b, UiKit::Top, {-345.0f + 230.0f * static_cast<float>(k), -545});
        Panel& frame = Frame(b, 34);
        Panel& face = b.AddChild<Panel>("Face");
        UiKit::Stretch(face);
        face.SetColor(Color::FromHex(0x1B1140));
        face.SetCornerRadius(28);
        b.SetTargetGraphic(&face);
        RectMask& mask = b.AddChild<RectMask>("Mask");
        UiKit::Stretch(mask, 6);
        Panel& topSel = mask.AddChild<Panel>("TopSelect");
        // Anchors over the whole parent with a size delta of zero give the panel the size of the
        // mask, so no numbers need changing here if the tile is resized.
        topSel.SetAnchors({0, 0}, {1, 1});
        topSel.SetSizeDelta({0, 0});
        topSel.SetGradient(Color::FromHex(0x7C5CFF), Color::FromHex(0x3A1C71));
        topSel.SetCornerRadius(24);
        topSel.SetRaycastTarget(false);
        Panel& bottom = b.AddChild<Panel>("BottomSelect");
        UiKit::StretchBottom(bottom, 64);
        bottom.SetColor(UiKit::Gold);
        bottom.SetCornerRadius(24);
        bottom.SetRaycastTarget(false);
        // bingoCaseGems holds the chests per card despite its name, so the four tiles read "3 x",
        // "4 x", "4 x" and "5 x".
        Label& top = Text(b, "TopText", Cat("", BingoTables::bingoCaseGems[static_cast<size_t>(k)], " x"), UiKit::Body,
                          {190, 54});
        UiKit::Place(top, UiKit::Top, {0, -8});
        Image& chest = UiKit::MakeIcon(b, "Chest", "chest", {110, 110});
        UiKit::Place(chest, UiKit::Center, {0, 6});
        Image& check = UiKit::MakeIcon(b, "Check", "check", {54, 54});
        UiKit::Place(check, UiKit::TopRight, {8, 8});
        Node& price = b.AddChild<Node>("Price");
        price.SetSizeDelta({190, 60});
        UiKit::Place(price, UiKit::Bottom, {0, 2});
        Label& priceText = Text(price, "PriceText", "", UiKit::Small + 4, {130, 56}, Color::FromHex(0x1B1140));
        // Option 0 has a base price of 0 and gets no diamond icon, so its text stands in the
        // middle. The others move 18 to the left to make room for the icon.
        UiKit::Place(priceText, UiKit::Center, {k == 0 ? 0.0f : -18.0f, 0});
        if (k > 0) {
            Image& gem = UiKit::MakeIcon(price, "Diamond", "diamond", {40, 40});
            UiKit::Place(gem, UiKit::Center, {52, 0});
        }
        MenuCaseSelector& tile = b.AddComponent<MenuCaseSelector>();
        tile.button = &b;
        tile.selectorBorderSelected = &frame;
        tile.topText = &top;
        tile.topSelectImg = &topSel;
        tile.bottomSelectImg = &bottom;
        tile.chestImg = &chest;
        tile.selectorCheck = &check;
        tile.priceText = &priceText;
        // This must be the same index that chose the "n x" text above, so that the tile stands for
        // the option it shows.
        tile.chestLvl = k;
        tile.textColorSelected = UiKit::Gold;
        tile.textColorUnselected = UiKit::Text;
        tile.BindTap();
        ui.caseSelectors[static_cast<size_t>(k)] = &tile;
    }
    // Chests per card and the total diamond cost.
    Node& chestLine = panel.AddChild<Node>("ChestLine");
    chestLine.SetSizeDelta({900, 60});
    UiKit::Place(chestLine, UiKit::Top, {0, -810});
    Image& chestIcon = UiKit::MakeIcon(chestLine, "ChestIcon", "chest", {56, 56});
    UiKit::Place(chestIcon, UiKit::Center, {-190, 0});
    // The meaning lies in the position: index 0 is the chests per card, index 1 the diamond cost.
    // Swapped, the cost would stand beside the chest icon.
    ui.pyramidBetGemsText[0] = &Text(chestLine, "ChestsPerCard", "", UiKit::Body, {120, 56});
    UiKit::Place(*ui.pyramidBetGemsText[0], UiKit::Center, {-110, 0});
    Image& gemIcon = UiKit::MakeIcon(chestLine, "DiamondIcon", "diamond", {52, 52});
    UiKit::Place(gemIcon, UiKit::Center, {60, 0});
    ui.pyramidBetGemsText[1] = &Text(chestLine, "GemCost", "", UiKit::Body, {160, 56}, UiKit::Cyan);
    UiKit::Place(*ui.pyramidBetGemsText[1], UiKit::Center, {160, 0});

    // The bet.
    Label& betTitle = Term(panel, "BetTitle", "BINGO_BET_PER_CARD", UiKit::Body, {900, 56}, true, UiKit::MutedText);
    UiKit::Place(betTitle, UiKit::Top, {0, -880});
    Button& minus = UiKit::MakeButton(panel, "BetMinus", UiKit::ButtonStyle::Secondary, "-", {120, 110});
    UiKit::Place(minus, UiKit::Top, {-330, -940});
    Button& plus = UiKit::MakeButton(panel, "BetPlus", UiKit::ButtonStyle::Secondary, "+", {120, 110});
    UiKit::Place(plus, UiKit::Top, {330, -940});
    static_cast<Label*>(minus.Find("Label"))->SetFontSize(UiKit::Title);
    static_cast<Label*>(plus.Find("Label"))->SetFontSize(UiKit::Title);
    // The order is minus first, then plus.
    ui.betMinusPlus = {&minus, &plus};
    Panel& betPill = UiKit::MakePill(panel, "BetPill", {460, 110}, Color::FromHex(0x1B1140), UiKit::Gold);
    UiKit::Place(betPill, UiKit::Top, {0, -940});
    Image& coin = UiKit::MakeIcon(betPill, "Coin", "coin", {70, 70});
    UiKit::Place(coin, UiKit::Left, {24, 0});
    // Index 1 is the bet per card and index 0, set below, the total over the cards, although the
    // bet per card is built first.
    ui.totalCoinsGameTxt[1] = &Text(betPill, "BetPerCard", "", UiKit::Heading, {330, 90}, UiKit::Gold);
    UiKit::Place(*ui.totalCoinsGameTxt[1], UiKit::Center, {30, 0});
    Node& totalLine = panel.AddChild<Node>("TotalLine");
    totalLine.SetSizeDelta({900, 56});
    UiKit::Place(totalLine, UiKit::Top, {0, -1065});
    Label& totalTitle =
        Term(totalLine, "TotalTitle", "BINGO_TOTAL_BET", UiKit::Small + 4, {420, 56}, true, UiKit::MutedText);
    // The title is aligned right and the value left, so that they meet in the middle: the title's
    // box ends at x = 10 and the value's begins at 20, whatever the length of the texts.
    totalTitle.SetAlignment(TextAlignment::Right);
    UiKit::Place(totalTitle, UiKit::Center, {-200, 0});
    ui.totalCoinsGameTxt[0] = &Text(totalLine, "TotalBet", "", UiKit::Body, {360, 56}, UiKit::Text);
    ui.totalCoinsGameTxt[0]->SetAlignment(TextAlignment::Left);
    UiKit::Place(*ui.totalCoinsGameTxt[0], UiKit::Center, {200, 0});
    // The level lock over the bet.
    Panel& lock = UiKit::MakePill(panel, "LockedLevelBet", {340, 70}, Color::FromHex(0x7A1010, 0.92f), UiKit::Danger);
    UiKit::Place(lock, UiKit::Top, {0, -1000});
    Image& pad = UiKit::MakeIcon(lock, "Padlock", "padlock", {44, 44});
    UiKit::Place(pad, UiKit::Left, {18, 0});
    ui.lockedLevelBetText = &Text(lock, "LockText", "", UiKit::Small, {250, 60});
    UiKit::Place(*ui.lockedLevelBetText, UiKit::Center, {20, 0});
    ui.lockedLevelBetGOParent = &lock;
    lock.SetActive(false);

    ui.playButton = &LocalizedButton(panel, "PlayBtn", UiKit::ButtonStyle::Primary, "PLAY", {560, 130});
    UiKit::Place(*ui.playButton, UiKit::Bottom, {110, 50});
    ui.backButton = &LocalizedButton(panel, "BackBtn", UiKit::ButtonStyle::Secondary, "BACK", {220, 130});
    UiKit::Place(*ui.backButton, UiKit::Bottom, {-330, 50});
}

// Builds the page that offers more balls, with its countdown. The timer label starts empty; the
// two offers and the end button are handed over through `ui`.
void BuildDialog(Node& dialog, BingoUI& ui) {
    Panel& panel = UiKit::MakePanel(dialog, "DialogPanel", {900, 900});
    UiKit::Place(panel, UiKit::Center);
    Label& title = Term(panel, "Title", "BINGO_MORE_BALLS", UiKit::Title, {820, 100}, true, UiKit::Gold);
    UiKit::Place(title, UiKit::Top, {0, -40});
    Image& clock = UiKit::MakeIcon(panel, "Clock", "clock", {70, 70});
    UiKit::Place(clock, UiKit::Top, {-150, -165});
    ui.gameOver_Timer = &Text(panel, "Timer", "", UiKit::Heading, {300, 80});
    UiKit::Place(*ui.gameOver_Timer, UiKit::Top, {40, -160});
    Button& video = UiKit::MakeButton(dialog, "MoreBallsVideo", UiKit::ButtonStyle::AdPaid, "", {700, 150});
    // The button is made under the dialog and moved into the panel before Place, so that its
    // position is worked out against the panel like those of its neighbours.
    video.SetParent(panel);
    UiKit::Place(video, UiKit::Top, {0, -280});
    // The caption repeats BingoTables::kExtraBallsVideo by hand and must be changed with it.
    static_cast<Label*>(video.Find("Label"))->SetText("+1");
    static_cast<Label*>(video.Find("Label"))->SetFontSize(UiKit::Heading);
    Image& play = UiKit::MakeIcon(video, "Play", "play", {80, 80});
    UiKit::Place(play, UiKit::Left, {40, 0});
    Label& videoTerm = Term(video, "Watch", "WATCH", UiKit::Small, {220, 50});
    UiKit::Place(videoTerm, UiKit::Right, {-30, 0});
    ui.gameOver_MoreBallsVideo = &video;
    // The "+3" and the "10" further down are plain texts for kExtraBallsDiamonds and
    // kExtraBallsPrice; they do not follow the tables when those change.
    Button& gems = UiKit::MakeButton(panel, "MoreBallsDiamonds", UiKit::ButtonStyle::Secondary, "+3", {700, 150});
    UiKit::Place(gems, UiKit::Top, {0, -460});
    static_cast<Label*>(gems.Find("Label"))->SetFontSize(UiKit::Heading);
    Image& gem = UiKit::MakeIcon(gems, "Diamond", "diamond", {70, 70});
    UiKit::Place(gem, UiKit::Right, {-40, 0});
    Label& price = Text(gems, "Price", "10", UiKit::Body, {100, 60}, UiKit::Cyan);
    UiKit::Place(price, UiKit::Right, {-110, 0});
    ui.gameOver_MoreBallsDiamonds = &gems;
    ui.gameOver_EndGame = &LocalizedButton(panel, "EndGame", UiKit::ButtonStyle::Danger, "BINGO_END_GAME", {520, 120});
    UiKit::Place(*ui.gameOver_EndGame, UiKit::Bottom, {0, 60});
}

// Builds the page shown with a game's result: title, star, the two figures, the coin ribbon and
// the buttons. The figures hold zeros until the real values are written through `ui`.
void BuildResult(Node& result, BingoUI& ui) {
    Panel& panel = UiKit::MakePanel(result, "ResultPanel", {940, 1120});
    UiKit::Place(panel, UiKit::Center);
    ui.resultTitle = &Text(panel, "WinTitle", "", UiKit::Title, {860, 100}, UiKit::Gold);
    UiKit::Place(*ui.resultTitle, UiKit::Top, {0, -40});
    Image& stars = UiKit::MakeIcon(panel, "Stars", "star", {160, 160});
    UiKit::Place(stars, UiKit::Top, {0, -150});
    // The star starts in the muted colour; starsImg is kept so that it can be recoloured.
    stars.SetColor(UiKit::MutedText);
    ui.starsImg = &stars;
    // Builds one figure box and returns its value label and border through the two reference
    // parameters, which are fields of `ui`. The lambda captures locals by reference, so it may be
    // used only inside this function, as the two calls below do.
    auto figure = [&](const char* name, const char* art, float x, Label*& text, Panel*& border) {
        Panel& frame = panel.AddChild<Panel>(std::string(name) + "Border");
        // The border is 8 larger than the box on each side: 376 by 276 around 360 by 260, placed 8
        // higher, with a radius of 48 around 40. It is added first to lie behind the box, and its
        // alpha of 0 keeps it invisible until it is raised.
        frame.SetSizeDelta({376, 276});
        UiKit::Place(frame, UiKit::Top, {x, -322});
        frame.SetColor(UiKit::Gold.WithAlpha(0));
        frame.SetCornerRadius(48);
        frame.SetRaycastTarget(false);
        Panel& box = UiKit::MakePill(panel, name, {360, 260}, Color::FromHex(0x1B1140), Color::FromHex(0x5B4A9A));
        box.SetCornerRadius(40);
        UiKit::Place(box, UiKit::Top, {x, -330});
        Image& icon = UiKit::MakeIcon(box, "Icon", art, {120, 120});
        UiKit::Place(icon, UiKit::Top, {0, -24});
        text = &Text(box, "Value", "0", UiKit::Heading, {320, 80});
        UiKit::Place(*text, UiKit::Bottom, {0, 24});
        border = &frame;
    };
    figure("Chests", "chest", -200, ui.caseText, ui.caseBorderImg);
    figure("Experience", "star", 200, ui.xpText, ui.xpBorderImg);
    // The coin figure on its ribbon, sliding in from below.
    RectMask& mask = panel.AddChild<RectMask>("WinMask");
    mask.SetSizeDelta({900, 200});
    UiKit::Place(mask, UiKit::Top, {0, -640});
    Panel& ribbon = UiKit::MakePill(mask, "WinRibbon", {820, 150}, Color::FromHex(0xC8102E), UiKit::Gold);
    // This is the resting place, with 25 free above and below inside the mask. Moved down by 175,
    // half of 200 + 150, the ribbon is wholly cut off.
    UiKit::Place(ribbon, UiKit::Center);
    Image& coin = UiKit::MakeIcon(ribbon, "Coin", "coin", {100, 100});
    UiKit::Place(coin, UiKit::Right, {-40, 0});
    ui.winText = &Text(ribbon, "WinText", "+0", UiKit::Title, {620, 120}, UiKit::Gold);
    ui.winText->SetOutlineWidth(4);
    ui.winText->SetOutlineColor(Color::FromHex(0x5A0A14));
    UiKit::Place(*ui.winText, UiKit::Center, {-50, 0});
    ui.winRibbonRT = &ribbon;
    ui.retryBtn = &LocalizedButton(panel, "RetryBtn", UiKit::ButtonStyle::Primary, "TRY_AGAIN", {520, 130});
    UiKit::Place(*ui.retryBtn, UiKit::Bottom, {120, 60});
    ui.result_BackToMenu = &LocalizedButton(panel, "ResultBack", UiKit::ButtonStyle::Secondary, "BACK", {260, 130});
    UiKit::Place(*ui.result_BackToMenu, UiKit::Bottom, {-300, 60});
}

}  // namespace

// Call it once per controller: the balls are appended to ui.balls, so a second call would leave
// eighteen views there, the first nine from the earlier tree. The sub-menu is added last so that
// it covers the game below it.
void BuildBingo(Node& canvas, BingoController& bingo) {
    BingoUI& ui = bingo.ui;
    Node& screen = UiKit::MakeCanvas(canvas, "Bingo", "MainMenu", 5, false);
    ui.canvas = &screen;
    bingo.canvas = &screen;
    UiKit::MakeBackdrop(screen, "Backdrop", kFelt, kFeltDark);

    // The ball conveyor under the top bar.
    Panel& strip = UiKit::MakePill(screen, "Conveyor", {1040, 180}, Color::FromHex(0x062219, 0.85f), UiKit::Gold);
    strip.SetCornerRadius(40);
    UiKit::Place(strip, UiKit::Top, {0, -250});
    RectMask& clip = strip.AddChild<RectMask>("Clip");
    UiKit::Stretch(clip, 8);
    Node& rail = clip.AddChild<Node>("Rail");
    // The rail has no size and sits in the middle of the clip, so ball positions count from the
    // centre of the strip. The clip is 1024 x 164, which gives a ball of 150 a margin of 7 above
    // and below and cuts it at the ends.
    rail.SetSizeDelta({0, 0});
    UiKit::Place(rail, UiKit::Center, {0, 0});
    ui.conveyor = &rail;
    for (int i = 0; i < 9; ++i) {
        BingoUI::BallView v;
        Panel& ball = rail.AddChild<Panel>(Cat("Ball", i, ""));
        ball.SetSizeDelta({150, 150});
        ball.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        ball.SetPivot({0.5f, 0.5f});
        ball.SetCornerRadius(75);
        ball.SetBorderColor(Color::FromHex(0xFFFFFF, 0.7f));
        ball.SetBorderWidth(5);
        ball.SetRaycastTarget(false);
        // Only this node is meant to turn. The shine sits 54 off its centre and so circles near
        // the rim, while the number's disc is a sibling and stays upright. The disc is added later
        // and covers the inner edge of the shine.
        Node& rot = ball.AddChild<Node>("Rotating");
        rot.SetSizeDelta({150, 150});
        UiKit::Place(rot, UiKit::Center);
        Panel& shine = rot.AddChild<Panel>("Shine");
        shine.SetSizeDelta({30, 30});
        shine.SetCornerRadius(15);
        shine.SetColor(Color::FromHex(0xFFFFFF, 0.75f));
        UiKit::Place(shine, UiKit::Center, {0, 54});
        shine.SetRaycastTarget(false);
        Panel& disc = ball.AddChild<Panel>("Static");
        disc.SetSizeDelta({96, 96});
        disc.SetCornerRadius(48);
        disc.SetColor(Color::FromHex(0xFFFFFF));
        UiKit::Place(disc, UiKit::Center);
        disc.SetRaycastTarget(false);
        Label& n = Text(disc, "Number", "", UiKit::Heading, {90, 70}, Color::FromHex(0x1B1140));
        UiKit::Place(n, UiKit::Center);
        v.ball = &ball;
        v.rotating = &rot;
        v.number = &n;
        ball.SetActive(false);
        // The view is copied into the list; it holds only pointers to the nodes, so the copy
        // refers to the same ball.
        ui.balls.push_back(v);
    }
    Panel& counter = UiKit::MakePill(screen, "BallCounter", {150, 70}, Color::FromHex(0x1B1140), UiKit::Gold);
    UiKit::Place(counter, UiKit::Top, {440, -420});
    ui.ballCounterText = &Text(counter, "Count", "", UiKit::Body, {130, 60});
    UiKit::Place(*ui.ballCounterText, UiKit::Center);

    // The card groups: one large card, two side by side, four in a square.
    Node& cards = screen.AddChild<Node>("Cards");
    cards.SetSizeDelta({1080, 1150});
    UiKit::Place(cards, UiKit::Top, {0, -500});
    const char* groupNames[3] = {"OneCard", "TwoCards", "FourCards"};
    for (int g = 0; g < 3; ++g) {
        // The three groups fill the same area and start hidden; two shown at once would lay their
        // cards over each other.
        Node& group = cards.AddChild<Node>(groupNames[g]);
        UiKit::Stretch(group);
        group.SetActive(false);
        ui.bingoGames[static_cast<size_t>(g)] = &group;
    }
    // ui.cards is one flat array over the three groups: index 0 is the single card, 1 and 2 the
    // pair, 3 to 6 the square. The first card of group g is thus 0, 1 or 3, and code that walks
    // the cards of a game has to start there.
    BuildCard(*ui.bingoGames[0], ui.cards[0], "Card0", 156, {0, 40});
    BuildCard(*ui.bingoGames[1], ui.cards[1], "Card1", 98, {-264, 110});
    BuildCard(*ui.bingoGames[1], ui.cards[2], "Card2", 98, {264, 110});
    // Even k goes left and odd right, with 0 and 1 in the upper row. Centres 468 and 536 apart
    // leave gaps of about 17 between cards of 450.64 by 519.44.
    for (int k = 0; k < 4; ++k)
        BuildCard(*ui.bingoGames[2], ui.cards[static_cast<size_t>(3 + k)], Cat("Card", 3 + k, ""), 86,
                  {k % 2 == 0 ? -234.0f : 234.0f, k < 2 ? 268.0f : -268.0f});

    // The in-game buttons: back, and finish with its countdown.
    ui.backButton_Gameplay =
        &LocalizedButton(screen, "BackGameplay", UiKit::ButtonStyle::Secondary, "BACK", {260, 120});
    UiKit::Place(*ui.backButton_Gameplay, UiKit::Bottom, {-370, 230});
    Button& finish = UiKit::MakeButton(screen, "FinishGameBtn", UiKit::ButtonStyle::Primary, "", {640, 120});
    UiKit::Place(finish, UiKit::Bottom, {150, 230});
    // The button's own label is kept, as its text changes with the countdown; that is why no fixed
    // term is tied to it here.
    ui.bottomTextTimerGameOver = static_cast<Label*>(finish.Find("Label"));
    ui.bottomTextTimerGameOver->SetOverflow(TextOverflow::Shrink);
    ui.bottomTextTimerGameOver->SetWordWrap(false);
    ui.gameOver_finishGameBtn = &finish;

    // The left side panel: the board of all 75 numbers, B to O in columns.
    Node& left = screen.AddChild<Node>("LeftPanel");
    // The anchor is the screen's left edge and the pivot the panel's right edge, so at x = 0 the
    // panel lies just outside the screen. Moving it by its width of 250 brings it fully into view.
    left.SetAnchors({0, 0.5f}, {0, 0.5f});
    left.SetPivot({1, 0.5f});
    left.SetSizeDelta({250, 1200});
    left.SetAnchoredPosition({0, -80});
    Panel& board = UiKit::MakePanel(left, "Board", {250, 1200});
    UiKit::Stretch(board);
    for (int c = 0; c < 5; ++c) {
        Label& head = Text(board, kLetters[c], kLetters[c], UiKit::Body, {46, 56}, UiKit::Gold);
        UiKit::Place(head, UiKit::TopLeft, {10 + 46.0f * static_cast<float>(c), -10});
        for (int r = 0; r < 15; ++r) {
            // Numbers run down the columns as on the cards: column 2, row 3 is 2 x 15 + 3 + 1 =
            // 34. The arrays start at 0, so it is stored at index 33.
            const int n = c * 15 + r + 1;
            Panel& bg = board.AddChild<Panel>(Cat("N", n, ""));
            bg.SetSizeDelta({42, 66});
            UiKit::Place(bg, UiKit::TopLeft, {12 + 46.0f * static_cast<float>(c), -70 - 74.0f * static_cast<float>(r)});
            bg.SetCornerRadius(10);
            bg.SetRaycastTarget(false);
            Label& l = Text(bg, "Text", std::to_string(n), UiKit::Small - 4, {42, 60});
            UiKit::Place(l, UiKit::Center);
            ui.layoutNumbers[static_cast<size_t>(n - 1)] = &l;
            ui.layoutBgImgs[static_cast<size_t>(n - 1)] = &bg;
        }
    }
    Button& leftBtn = UiKit::MakeButton(left, "WholeTicketsSlider", UiKit::ButtonStyle::Secondary, "", {90, 200});
    // The button hangs on the panel's right edge, overlaps it by 10 and reaches 80 into the
    // screen. It can therefore be tapped while the panel is out of view, and as the panel's child
    // it moves along with it.
    leftBtn.SetAnchors({1, 0.5f}, {1, 0.5f});
    leftBtn.SetPivot({0, 0.5f});
    leftBtn.SetAnchoredPosition({-10, 0});
    // Like the label lookups, this relies on MakeButton naming its child panel "Face".
    static_cast<Panel*>(leftBtn.Find("Face"))->SetCornerRadius(30);
    Label& leftLabel = *static_cast<Label*>(leftBtn.Find("Label"));
    leftLabel.SetText("75");
    ui.wholeTicketsSliderBtn = &leftBtn;
    ui.leftAnchorRT = &left;

    // The right side panel: the thirteen patterns in turn.
    Node& right = screen.AddChild<Node>("RightPanel");
    // The mirror image of the left panel: at x = 0 it lies just outside the right edge, and moving
    // it by -338 shows all of it.
    right.SetAnchors({1, 0.5f}, {1, 0.5f});
    right.SetPivot({0, 0.5f});
    right.SetSizeDelta({338, 420});
    right.SetAnchoredPosition({0, -80});
    Panel& patterns = UiKit::MakePanel(right, "Patterns", {338, 420});
    UiKit::Stretch(patterns);
    Label& pTitle = Term(patterns, "Title", "BINGO_PATTERNS", UiKit::Body, {300, 60}, true, UiKit::Gold);
    UiKit::Place(pTitle, UiKit::Top, {0, -16});
    // c is the row-major cell index that BingoCard::Pattern uses, so a pattern's cells can index
    // winRowsCells directly. Cell 13 is column 3, row 2, and lands at x = 202, y = -202.
    for (int c = 0; c < 25; ++c) {
        Panel& p = patterns.AddChild<Panel>(Cat("P", c, ""));
        p.SetSizeDelta({52, 52});
        UiKit::Place(p, UiKit::TopLeft,
                     {34 + 56.0f * static_cast<float>(c % 5), -90 - 56.0f * static_cast<float>(c / 5)});
        p.SetCornerRadius(12);
        p.SetRaycastTarget(false);
        ui.winRowsCells[static_cast<size_t>(c)] = &p;
    }
    Button& rightBtn = UiKit::MakeButton(right, "WinningRowsSlider", UiKit::ButtonStyle::Secondary, "", {90, 200});
    rightBtn.SetAnchors({0, 0.5f}, {0, 0.5f});
    rightBtn.SetPivot({1, 0.5f});
    rightBtn.SetAnchoredPosition({10, 0});
    static_cast<Panel*>(rightBtn.Find("Face"))->SetCornerRadius(30);
    Image& grid = UiKit::MakeIcon(rightBtn, "Icon", "board_tile", {60, 60});
    UiKit::Place(grid, UiKit::Center);
    ui.winningRowsSliderBtn = &rightBtn;
    ui.rightAnchorRT = &right;

    // Floating chest rewards above the cards.
    Node& popups = screen.AddChild<Node>("Popups");
    UiKit::Stretch(popups);
    ui.popupLayer = &popups;

    // The sliding sub-menu.
    Node& sub = screen.AddChild<Node>("Submenu");
    UiKit::Stretch(sub);
    ui.submenuRT = &sub;
    // Both backgrounds are added before the pages so that they lie behind them, the dark one over
    // the green.
    Panel& green = UiKit::MakeBackdrop(sub, "BgGreen", kFelt, kFeltDark);
    ui.submenu_BgGreen = &green;
    Panel& dark = UiKit::MakeDim(sub, "BgDark", 0);
    ui.submenu_BgDark = &dark;
    Node& start = sub.AddChild<Node>("StartMenu");
    UiKit::Stretch(start);
    ui.submenu_StartMenu = &start;
    BuildStartMenu(start, bingo);
    Node& dialog = sub.AddChild<Node>("GameOverDialog");
    UiKit::Stretch(dialog);
    ui.submenu_GameOverDialog = &dialog;
    BuildDialog(dialog, ui);
    Node& result = sub.AddChild<Node>("Result");
    UiKit::Stretch(result);
    ui.submenu_Result = &result;
    BuildResult(result, ui);
    // The three pages share the same area; with these two hidden, the start menu is the one left
    // showing.
    dialog.SetActive(false);
    result.SetActive(false);

    // Bind has to wait until here, because before the builders have run, the pointers in `ui` do
    // not yet lead to their nodes.
    bingo.Bind();
    // The tiles are built with their gold frames and backgrounds in place, so each needs a call,
    // the unselected ones too, or they would all look chosen. The start is tile 0, one card.
    for (size_t k = 0; k < 3; ++k)
        k == 0 ? ui.menuBingoCardSelectors[k]->Select(true) : ui.menuBingoCardSelectors[k]->UnSelect(true);
    // The same for the chests: the start is option 0, with 3 chests per card at a base price of 0
    // diamonds.
    for (size_t k = 0; k < 4; ++k) k == 0 ? ui.caseSelectors[k]->Select(true) : ui.caseSelectors[k]->UnSelect(true);
}

}  // namespace quibb
