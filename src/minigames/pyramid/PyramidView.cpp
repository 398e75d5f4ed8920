/*
 * Builds the Pyramid's scene under two parents: the card, doors and scratch mask as world sprites
 * under `root`, and the texts, collect offer and sliding menus as a canvas under `canvas`.
 * BuildPyramid is the entry, and the helpers in the unnamed namespace each build one part and
 * store pointers to its nodes in the controller, its `ui` struct or the card. No game rule runs
 * here; the numbers shown come from PyramidTables, PyramidRules and the controller's constants.
 * Order matters: the doors write into the card, so the card is built first, and the controller is
 * bound only after those pointers are filled. Parts that wait for their moment are left inactive
 * or at zero alpha.
 */
#include "minigames/pyramid/PyramidView.h"

#include <string>

#include "core/UiKit.h"
#include "minigames/common/SelectorTiles.h"
#include "minigames/pyramid/PyramidController.h"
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
#include "platform/engine/SpriteRenderer.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"

namespace quibb {

namespace {

// The two browns are the theme of these screens: kSandDark also fills the tiles and pills and
// colours the text that stands on gold.
constexpr Color kSand = Color::FromHex(0x7A4A12), kSandDark = Color::FromHex(0x2B1A05);
// The card in world units: its centre and scale (its parts are laid out in local units, the row highlighter's).
constexpr float kCardY = -0.6f, kCardScale = 0.215f;
// The cover's centre and size in the card's local units: its seven bands line up with the rows.
constexpr float kCoverY = 0.374f, kCoverWidth = 10.8f, kCoverHeight = 10.22f;
// Pitch is the distance between cell centres and size the side of a tile, so neighbours in a row
// stand 0.2 local units apart. The widest row, with seven cells, spans 6 * 1.45 + 1.25 = 9.95 and
// stays under the cover's width of 10.8.
constexpr float kCellPitch = 1.45f, kCellSize = 1.25f;
// The doors in world units.
constexpr float kDoorsY = 1.28f, kDoorsScale = 0.27f;
// The position in this array is the symbol number. BuildCard hands the sprites to the card in this
// order and BuildDoors indexes the same array for the carousel, so one number shows the same
// picture in both places. Reordering it changes which picture stands for a symbol number.
constexpr const char* kSymbols[PyramidRules::kSymbols] = {"symbol_clover", "symbol_horseshoe", "symbol_bell",
                                                          "symbol_seven",  "symbol_cherry",    "symbol_diamond",
                                                          "symbol_crown",  "symbol_star",      "symbol_heart"};

// Joins a prefix and a number for numbered nodes and art, for example "door_wing_" and 3 into
// "door_wing_3".
std::string Cat(const char* prefix, long long n) {
    std::string s(prefix);
    s.append(std::to_string(n));
    return s;
}

// A one-line label with a fixed box: wrapping is off and the overflow mode shrinks the text, so a
// long value gets smaller and does not break into a second line. A caller that needs several lines
// must turn wrapping on again afterwards.
Label& Text(Node& parent, const char* name, std::string text, float size, Vec2 box, Color color = UiKit::Text) {
    Label& l = UiKit::MakeLabel(parent, name, std::move(text), size, true, color);
    l.SetSizeDelta(box);
    l.SetOverflow(TextOverflow::Shrink);
    l.SetWordWrap(false);
    return l;
}

// The label starts empty and takes its words from the localization term, with `upper` handed on
// for the case. Translations differ in length, so the text is also fitted to the box.
Label& Term(Node& parent, const char* name, const char* term, float size, Vec2 box, bool upper = true,
            Color color = UiKit::Text) {
    Label& l = Text(parent, name, "", size, box, color);
    UiKit::Localized(l, term, upper);
    UiKit::BestFit(l);
    return l;
}

Button& LocalizedButton(Node& parent, const char* name, UiKit::ButtonStyle style, const char* term, Vec2 size) {
    Button& b = UiKit::MakeButton(parent, name, style, "", size);
    // MakeButton must have created a child named "Label" of type Label: the result of Find is cast
    // and dereferenced unchecked, so renaming that child in UiKit breaks this line.
    auto& label = *static_cast<Label*>(b.Find("Label"));
    UiKit::Localized(label, term, true);
    UiKit::BestFit(label);
    return b;
}

// A gold ring around a tile. The inset of -7 makes the panel reach 7 units past the tile on each
// side, and it must be added before the tile's face so that the face covers its middle. It takes
// no raycasts, so it cannot catch a tap meant for the button.
Panel& Frame(Node& tile, float radius) {
    Panel& frame = tile.AddChild<Panel>("Frame");
    UiKit::Stretch(frame, -7);
    frame.SetColor(UiKit::Gold);
    frame.SetCornerRadius(radius);
    frame.SetRaycastTarget(false);
    return frame;
}

// A sprite of the Pyramid's own drawings at `height` local units.
Sprite AtlasSized(const std::string& name, float height) {
    // The last argument of SpriteFor is pixels per unit: a drawing 286 pixels high asked for at
    // 2.86 units gets 286 / 2.86 = 100. Art whose size the catalog does not know is taken as 100
    // pixels high, so the division still has a usable value.
    const std::string art = std::string(PyramidController::kAtlasPath) + "/" + name;
    const auto px = ArtCatalog::SizeOf(art);
    const float h = px ? static_cast<float>(px->h) : 100.0f;
    return ArtCatalog::SpriteFor(art, h / height);
}

// Depth stays 0 for these sprites, so what covers what is decided by `order`, not by z. On the
// card the tiles use 2, the symbols 3, the cover 4 and the row band 5.
SpriteRenderer& AddSprite(Node& parent, const char* name, const Sprite& sprite, Vec2 at, int order) {
    auto& r = parent.AddChild<SpriteRenderer>(name);
    r.SetLocalPosition({at.x, at.y, 0});
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    return r;
}

// A particle system of small gold sparks under `parent`, not playing.
ParticleEmitter& Sparks(Node& parent, const char* name, int order, float speed, float size) {
    // Renderer and emitter sit on the same node. With a rate of 0 the system gives off nothing by
    // itself even while playing; a caller that wants a steady stream sets rateOverTime afterwards.
    ParticleRenderer& r = parent.AddChild<ParticleRenderer>(name);
    r.SetSortingOrder(order);
    ParticleEmitter& e = r.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    e.rateOverTime = 0;
    e.maxParticles = 160;
    e.startLifetimeMin = 0.4f;
    e.startLifetimeMax = 0.8f;
    // `speed` and `size` are upper limits. The burst at the doors passes 0.9 and 0.14, so its
    // sparks start at a speed of 0.36 to 0.9 and a size of 0.07 to 0.14.
    e.startSpeedMin = speed * 0.4f;
    e.startSpeedMax = speed;
    e.startSizeMin = size * 0.5f;
    e.startSizeMax = size;
    // A half angle of 180 degrees opens the cone fully, so sparks fly in every direction.
    e.coneHalfAngleDegrees = 180;
    e.startColorMin = Color::FromHex(0xFFD54A);
    e.startColorMax = Color::FromHex(0xFFF3B0);
    e.sizeAtEnd = 0.3f;
    e.colorAtEnd = Color::White().WithAlpha(0);
    return e;
}

// The card: background, cells on their tiles, the cover, and the (empty) parts a card keeps at its other indexes.
Ticket& BuildCard(Node& world, PyramidController& pyramid) {
    // A card's parts are found by their child index, so the order of the AddChild calls on `t` is
    // part of the contract: the background must stay 0, the cells 1 and the cover 2, and the empty
    // nodes hold the places up to 6. A new part belongs after "Bottom", as the row highlighter is,
    // or under an existing part, as the scratch highlight is.
    Ticket& t = world.AddChild<Ticket>("PyramidTicket");
    t.SetLocalPosition({0, kCardY, 0});
    t.SetLocalScale({kCardScale, kCardScale, 1});
    t.ticketType = TicketType::PYRAMID;
    t.particlesColor = Color::FromHex(0xFFD54A);
    for (const char* s : kSymbols) t.winSpriteSymbols.push_back(TicketCardBuilder::SpriteSized(s, 1));
    for (int k = 0; k < 4; ++k) t.pyramidChestSymbols.push_back(TicketCardBuilder::SpriteSized("chest", 1));
    // 0: the stone pyramid.
    t.backgroundImage = &AddSprite(t, "Background", AtlasSized("pyramid_stone", kCoverHeight), {0, kCoverY}, 1);
    // The highlight over the card while a collect offer stands.
    pyramid.ui.scratchHighlight =
        &AddSprite(*t.backgroundImage, "ScratchHighlight", TicketCardBuilder::SpriteSized("glow", 13), {0, 0}, 0);
    // The glow is 13 units against the pyramid's 10.22 and sorts behind it, so it shows as a rim
    // around the stone once its alpha is raised.
    pyramid.ui.scratchHighlight->SetAlpha(0);
    // 1: the cells, row by row from the bottom.
    Node& cells = t.AddChild<Node>("Cells");
    // Row 0 is the bottom one with kRows cells, and each row above has one less, up to a single
    // cell at the top: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 cells.
    for (int row = 0; row < PyramidRules::kRows; ++row) {
        const int n = PyramidRules::kRows - row;
        // The row's height comes from the same table that places the highlighter, so the band and
        // the cells of a row stay aligned when the table changes.
        const float y = PyramidController::pyramidLevelHighlighterPosY[static_cast<size_t>(row)];
        for (int j = 0; j < n; ++j) {
            // Centres the row on x = 0. With seven cells j = 0 gives (0 - 3) * 1.45 = -4.35 and j
            // = 6 gives 4.35; with two cells they stand at -0.725 and 0.725.
            const float x = (static_cast<float>(j) - static_cast<float>(n - 1) * 0.5f) * kCellPitch;
            pyramid.ui.cellTiles.push_back(
                &AddSprite(cells, "Tile", TicketCardBuilder::SpriteSized("cell_tile", kCellSize), {x, y}, 2));
            // The glow behind a revealed cell with the searched symbol.
            auto& glow = AddSprite(cells, "Glow", TicketCardBuilder::SpriteSized("glow", kCellSize * 1.5f), {x, y}, 1);
            // The glow is half as large again as the tile and sorts below it, so only its edge is
            // seen around the tile. It stays off until the cell is revealed with the searched
            // symbol.
            glow.SetActive(false);
            pyramid.ui.cellGlows.push_back(&glow);
            // The cell's number is its index in singleWinItems, and cellTiles and cellGlows grow
            // in the same step, so one index reaches the tile, the glow and the symbol of a cell.
            // Row 0 holds 0 to 6, row 1 holds 7 to 12 and the top cell is 27.
            auto& c = cells.AddChild<SingleWinItem>(Cat("Cell", static_cast<long long>(t.singleWinItems.size())));
            c.SetLocalPosition({x, y, 0});
            // The symbol sprites were made one unit in size, so the scale is their size on the
            // card: 1.25 * 0.72 = 0.9, which leaves a margin inside the 1.25 tile.
            c.winSprite->SetLocalScale(Vec3{1, 1, 1} * kCellSize * 0.72f);
            c.winSprite->SetSortingOrder(3);
            t.singleWinItems.push_back(&c);
        }
    }
    // 2: the cover over the rows.
    auto& cover = AddSprite(t, "Cover", AtlasSized("pyramid_foil", kCoverHeight), {0, kCoverY}, 4);
    // AtlasSized has already fixed the height, so only x is stretched to reach the wanted width. A
    // foil 10 units wide would get a scale of 1.08. The width has to match kCoverWidth because
    // scratching is laid out against the cover.
    cover.SetLocalScale({kCoverWidth / (cover.GetSprite()->WorldSize().x), 1, 1});
    t.foregroundImage = &cover;
    // 3 to 5: texts, locks and the back side (the Pyramid's card shows none), 6: the bottom text.
    t.AddChild<Node>("Texts");
    t.AddChild<Node>("Locks");
    t.AddChild<Node>("BackSide");
    t.AddChild<Label>("Bottom");
    // The row highlighter over the current row.
    Node& hl = t.AddChild<Node>("RowHighlighter");
    hl.SetLocalPosition({0, PyramidController::pyramidLevelHighlighterPosY[0], 0});
    Sprite band = AtlasSized("row_highlight", 1.9f);
    // `band` is a copy of the sprite, and its border must be set before it is handed to the
    // renderer. With sliced drawing the corners keep their shape while the band takes a different
    // width for each row.
    band.border = {45, 45, 45, 45};
    auto& hlSr = AddSprite(hl, "Band", band, {0, 0}, 5);
    hlSr.SetDrawMode(SpriteDrawMode::Sliced);
    hlSr.SetSize({PyramidController::pyramidLevelHighlighterWidth[0], 1.9f});
    // The band is hidden twice, by alpha and by the inactive node, so showing it takes both:
    // activating the node and raising the alpha.
    hlSr.SetAlpha(0);
    hl.SetActive(false);
    pyramid.ui.pyramidLevelHighlighter = &hl;
    pyramid.ui.pyramidLevelHighlighterSR = &hlSr;
    // Setup comes after the card's own children and lists are in place. The carousel is added
    // later by BuildDoors, so Setup cannot count on pyramidScrollContentItems being filled.
    t.Setup();
    return t;
}

// The three doors over the carousel.
void BuildDoors(Node& world, PyramidController& pyramid, Ticket& card) {
    // Sizes and positions below are in the doors' local units and shrink by kDoorsScale: a frame
    // 3.42 units high is about 0.92 world units high.
    Node& doors = world.AddChild<Node>("Doors");
    doors.SetLocalPosition({0, kDoorsY, 0});
    doors.SetLocalScale({kDoorsScale, kDoorsScale, 1});
    pyramid.ui.doorsRoot = &doors;
    auto& glow = AddSprite(doors, "SelectHighlight", TicketCardBuilder::SpriteSized("glow", 4.4f), {0, 0}, 0);
    glow.SetAlpha(0);
    pyramid.ui.selectHighlightSR = &glow;
    // The burst as a door is picked, and the sparks that go on while the picked symbol is searched.
    pyramid.ui.selectParticles = &Sparks(doors, "SelectParticles", 9, 0.9f, 0.14f);
    // The same sparks, slower and smaller, with a steady rate. At 12 a second and at most 0.8
    // seconds of life, about ten are alive at once, far below the limit of 160.
    ParticleEmitter& loop = Sparks(doors, "SelectParticlesLoop", 9, 0.3f, 0.1f);
    loop.rateOverTime = 12;
    pyramid.ui.selectParticlesLoop = &loop;
    // The carousel: its items run behind the door frames' openings.
    Node& content = doors.AddChild<Node>("CarouselContent");
    // The strip hangs under the doors but is also registered with the card, which is why the card
    // must exist before this function runs.
    card.pyramidScrollContent = &content;
    for (int i = 0; i < PyramidController::kCarouselItems; ++i) {
        // The picture of item i is taken from the rule that names the searched symbol of position
        // i, so what the player sees on the strip agrees with what the rules search for. Choosing
        // the pictures in another way would make the doors show the wrong symbol.
        const int symbol = PyramidRules::SearchedSymbolFor(i);
        auto& item = AddSprite(content, Cat("Item", i).c_str(), TicketCardBuilder::SpriteSized(kSymbols[symbol], 1.7f),
                               {PyramidController::kItemSpacing * static_cast<float>(i), -0.1f}, 2);
        card.pyramidScrollContentItems.push_back(&item);
    }
    // The five wing pictures run from open (0) to closed (4), and the three doors get a copy of
    // the same list. The pivot in the middle of the left edge makes that edge the hinge.
    std::vector<Sprite> frames;
    for (int f = 0; f < 5; ++f) {
        Sprite s = AtlasSized(Cat("door_wing_", f), 2.86f);
        s.pivot = {0, 0.5f};
        frames.push_back(s);
    }
    // The doors stand one item spacing apart, at -1, 0 and +1 spacings, so three neighbouring
    // carousel items can fill the three openings at once. Index 0 is the left door and 2 the right
    // one; the nodes are named "Door", "Door (1)" and "Door (2)".
    for (int d = 0; d < 3; ++d) {
        const float x = PyramidController::kItemSpacing * static_cast<float>(d - 1);
        Node& door = doors.AddChild<Node>(d == 0 ? std::string("Door") : Cat("Door (", d) + ")");
        door.SetLocalPosition({x, 0, 0});
        auto& frame = AddSprite(door, "Frame", AtlasSized("door_frame", 3.42f), {0, 0.05f}, 1);
        (void)frame;
        // The opening is 2.34 by 2.86 local units; a wing hinges at each side.
        auto& left = AddSprite(door, "WingLeft", frames.back(), {-1.17f, -0.08f}, 5);
        // The wings start with the last frame, which is the closed one. They sort at 5 over the
        // carousel items at 2, so closed doors hide the symbols.
        auto& right = AddSprite(door, "WingRight", frames.back(), {1.17f, -0.08f}, 5);
        // Mirroring in x turns the wing around its hinge: placed at +1.17 it reaches to the left,
        // and the two wings meet in the middle of the 2.34 wide opening.
        right.SetLocalScale({-1, 1, 1});
        DoorAnimation& anim = pyramid.ui.doorAnimation[static_cast<size_t>(d)];
        anim.doorSpritesFromOpenToClosed = frames;
        anim.doorsToAnimateSR = {&left, &right};
        PlaneCollider& hit = door.AddChild<PlaneCollider>(d == 0 ? std::string("Door") : Cat("Door (", d) + ")");
        // Dividing by the collider's own size makes the scale read as local units: the tap area is
        // 2.7 by 3.4, about the whole frame and not just the opening.
        hit.SetLocalScale({2.7f / PlaneCollider::Size, 3.4f / PlaneCollider::Size, 1});
        hit.SetLayer(12);
    }
    // The hand of the feature tutorial over the carousel.
    Node& hand = doors.AddChild<Node>("TutorialHand");
    hand.SetLocalPosition({0, -1.2f, 0});
    AddSprite(hand, "Hand", TicketCardBuilder::SpriteSized("hand", 1.8f), {0, 0}, 9);
    hand.SetActive(false);
    pyramid.ui.tutorialHand = &hand;
}

// Fills the start menu from top to bottom: chest options, their cost, the bet, its level lock and
// the buttons. Items are placed from the panel's top edge with negative y, so making one block
// taller means moving the blocks below it.
void BuildStartMenu(Node& menu, PyramidController& pyramid) {
    PyramidUI& ui = pyramid.ui;
    Panel& panel = UiKit::MakePanel(menu, "StartPanel", {1000, 1060});
    UiKit::Place(panel, UiKit::Center, {0, -40});
    Label& title = Term(panel, "Title", "MENU_PYRAMID", UiKit::Title, {900, 100}, true, UiKit::Gold);
    UiKit::Place(title, UiKit::Top, {0, -30});

    Label& chestTitle = Term(panel, "ChestTitle", "PYRAMID_CHESTS", UiKit::Body, {900, 56}, true, UiKit::MutedText);
    UiKit::Place(chestTitle, UiKit::Top, {0, -150});
    // One tile for each chest option, with k as the index into the PyramidTables arrays and into
    // ui.caseSelectors. The tiles are 210 wide at a step of 230, so their centres are -345, -115,
    // 115 and 345 with gaps of 20.
    for (int k = 0; k < 4; ++k) {
        Button& b = panel.AddChild<Button>(Cat("ChestTile", k));
        b.SetSizeDelta({210, 250});
        UiKit::Place(b, UiKit::Top, {-345.0f + 230.0f * static_cast<float>(k), -215});
        // Children are drawn in the order they are added: ring, face, selection colours, then
        // texts and icons. Moving the face further down would hide what comes before it.
        Panel& frame = Frame(b, 34);
        Panel& face = b.AddChild<Panel>("Face");
        UiKit::Stretch(face);
        face.SetColor(kSandDark);
        face.SetCornerRadius(28);
        b.SetTargetGraphic(&face);
        RectMask& mask = b.AddChild<RectMask>("Mask");
        // The gradient is a child of a mask inset by 6, so it is clipped to the inside of the
        // tile.
        UiKit::Stretch(mask, 6);
        Panel& topSel = mask.AddChild<Panel>("TopSelect");
        topSel.SetAnchors({0, 0}, {1, 1});
        topSel.SetSizeDelta({0, 0});
        topSel.SetGradient(Color::FromHex(0xE0A23A), Color::FromHex(0x7A4A12));
        topSel.SetCornerRadius(24);
        topSel.SetRaycastTarget(false);
        Panel& bottom = b.AddChild<Panel>("BottomSelect");
        UiKit::StretchBottom(bottom, 64);
        bottom.SetColor(UiKit::Gold);
        bottom.SetCornerRadius(24);
        bottom.SetRaycastTarget(false);
        std::string count = std::to_string(PyramidTables::pyramidCaseCount[static_cast<size_t>(k)]);
        count.append(" x");
        Label& top = Text(b, "TopText", count, UiKit::Body, {190, 54});
        UiKit::Place(top, UiKit::Top, {0, -8});
        Image& chest = UiKit::MakeIcon(b, "Chest", "chest", {110, 110});
        UiKit::Place(chest, UiKit::Center, {0, 6});
        Image& check = UiKit::MakeIcon(b, "Check", "check", {54, 54});
        UiKit::Place(check, UiKit::TopRight, {8, 8});
        Node& price = b.AddChild<Node>("Price");
        price.SetSizeDelta({190, 60});
        UiKit::Place(price, UiKit::Bottom, {0, 2});
        Label& priceText = Text(price, "PriceText", "", UiKit::Small + 4, {k == 0 ? 184.0f : 130.0f, 56}, kSandDark);
        UiKit::Place(priceText, UiKit::Center, {k == 0 ? 0.0f : -18.0f, 0});
        // Option 0 costs no diamonds, so its price is the localized word across the full width.
        // The others leave the text empty here, narrow it to 130 and move it 18 to the left to
        // make room for the diamond icon.
        if (k == 0) {
            UiKit::Localized(priceText, "Free", true);
            UiKit::BestFit(priceText);
        } else {
            Image& gem = UiKit::MakeIcon(price, "Diamond", "diamond", {40, 40});
            UiKit::Place(gem, UiKit::Center, {52, 0});
        }
        // The selector works only through the parts handed to it here. BindTap comes last, when
        // its button and level are already set.
        MenuCaseSelector& tile = b.AddComponent<MenuCaseSelector>();
        tile.button = &b;
        tile.selectorBorderSelected = &frame;
        tile.topText = &top;
        tile.topSelectImg = &topSel;
        tile.bottomSelectImg = &bottom;
        tile.chestImg = &chest;
        tile.selectorCheck = &check;
        tile.priceText = &priceText;
        tile.chestLvl = k;
        tile.textColorSelected = UiKit::Gold;
        tile.textColorUnselected = UiKit::Text;
        tile.BindTap();
        ui.caseSelectors[static_cast<size_t>(k)] = &tile;
    }
    // The chests and the diamond cost of the chosen option.
    Node& chestLine = panel.AddChild<Node>("ChestLine");
    chestLine.SetSizeDelta({900, 60});
    UiKit::Place(chestLine, UiKit::Top, {0, -485});
    Image& chestIcon = UiKit::MakeIcon(chestLine, "ChestIcon", "chest", {56, 56});
    UiKit::Place(chestIcon, UiKit::Center, {-190, 0});
    // Slot 0 holds the number of chests and slot 1 the diamond cost; code that fills them has to
    // keep to this order.
    ui.pyramidBetGemsText[0] = &Text(chestLine, "Chests", "", UiKit::Body, {120, 56});
    UiKit::Place(*ui.pyramidBetGemsText[0], UiKit::Center, {-110, 0});
    Image& gemIcon = UiKit::MakeIcon(chestLine, "DiamondIcon", "diamond", {52, 52});
    UiKit::Place(gemIcon, UiKit::Center, {60, 0});
    ui.pyramidBetGemsText[1] = &Text(chestLine, "GemCost", "", UiKit::Body, {160, 56}, UiKit::Cyan);
    UiKit::Place(*ui.pyramidBetGemsText[1], UiKit::Center, {160, 0});

    // The bet.
    Label& betTitle = Term(panel, "BetTitle", "PYRAMID_BET", UiKit::Body, {900, 56}, true, UiKit::MutedText);
    UiKit::Place(betTitle, UiKit::Top, {0, -570});
    Button& minus = UiKit::MakeButton(panel, "BetMinus", UiKit::ButtonStyle::Secondary, "-", {120, 110});
    UiKit::Place(minus, UiKit::Top, {-330, -630});
    Button& plus = UiKit::MakeButton(panel, "BetPlus", UiKit::ButtonStyle::Secondary, "+", {120, 110});
    UiKit::Place(plus, UiKit::Top, {330, -630});
    static_cast<Label*>(minus.Find("Label"))->SetFontSize(UiKit::Title);
    static_cast<Label*>(plus.Find("Label"))->SetFontSize(UiKit::Title);
    ui.betMinusPlus = {&minus, &plus};
    Panel& betPill = UiKit::MakePill(panel, "BetPill", {460, 110}, kSandDark, UiKit::Gold);
    UiKit::Place(betPill, UiKit::Top, {0, -630});
    Image& coin = UiKit::MakeIcon(betPill, "Coin", "coin", {70, 70});
    UiKit::Place(coin, UiKit::Left, {24, 0});
    ui.betText[0] = &Text(betPill, "Bet", "", UiKit::Heading, {330, 90}, UiKit::Gold);
    UiKit::Place(*ui.betText[0], UiKit::Center, {30, 0});
    // The level lock under the bet.
    Panel& lock = UiKit::MakePill(panel, "LockedLevelBet", {340, 70}, Color::FromHex(0x7A1010, 0.92f), UiKit::Danger);
    UiKit::Place(lock, UiKit::Top, {0, -760});
    Image& pad = UiKit::MakeIcon(lock, "Padlock", "padlock", {44, 44});
    UiKit::Place(pad, UiKit::Left, {18, 0});
    ui.lockedLevelBetText = &UiKit::BestFit(Text(lock, "LockText", "", UiKit::Small, {250, 60}));
    UiKit::Place(*ui.lockedLevelBetText, UiKit::Center, {20, 0});
    ui.lockedLevelBetGOParent = &lock;
    // The lock starts hidden, which fits the first bet: its unlock level in PyramidTables is 0.
    lock.SetActive(false);

    Node& bottom = panel.AddChild<Node>("BottomStart");
    bottom.SetSizeDelta({1000, 180});
    UiKit::Place(bottom, UiKit::Bottom);
    ui.submenu_BottomStart = &bottom;
    ui.playButton = &LocalizedButton(bottom, "PlayBtn", UiKit::ButtonStyle::Primary, "PLAY", {560, 130});
    UiKit::Place(*ui.playButton, UiKit::Bottom, {110, 50});
    ui.backButton = &LocalizedButton(bottom, "BackBtn", UiKit::ButtonStyle::Secondary, "BACK", {220, 130});
    UiKit::Place(*ui.backButton, UiKit::Bottom, {-330, 50});
}

// The last-chance dialog: a countdown, the button for the rewarded video and the button that ends
// the climb. The timer text is left empty here, and taps do nothing until the controller is bound.
void BuildDialog(Node& dialog, PyramidUI& ui) {
    Panel& panel = UiKit::MakePanel(dialog, "DialogPanel", {900, 820});
    UiKit::Place(panel, UiKit::Center);
    Label& title = Term(panel, "Title", "PYRAMID_LAST_CHANCE", UiKit::Title, {820, 100}, true, UiKit::Gold);
    UiKit::Place(title, UiKit::Top, {0, -40});
    Label& text = Term(panel, "Text", "PYRAMID_LAST_CHANCE_TEXT", UiKit::Body, {800, 130}, false);
    // Text() turned wrapping off, so it must be turned on again here for the explanation to use
    // the height of its box; the fit is then done once more for several lines.
    text.SetWordWrap(true);
    UiKit::BestFit(text);
    UiKit::Place(text, UiKit::Top, {0, -150});
    Image& clock = UiKit::MakeIcon(panel, "Clock", "clock", {70, 70});
    UiKit::Place(clock, UiKit::Top, {-150, -300});
    ui.gameOver_Timer = &Text(panel, "Timer", "", UiKit::Heading, {300, 80});
    UiKit::Place(*ui.gameOver_Timer, UiKit::Top, {40, -295});
    Button& video = LocalizedButton(panel, "LastChanceVideo", UiKit::ButtonStyle::AdPaid, "WATCH", {700, 150});
    UiKit::Place(video, UiKit::Top, {0, -410});
    Image& play = UiKit::MakeIcon(video, "Play", "play", {80, 80});
    UiKit::Place(play, UiKit::Left, {40, 0});
    ui.gameOver_LastChanceVideo = &video;
    ui.gameOver_EndGame = &LocalizedButton(panel, "EndGame", UiKit::ButtonStyle::Danger, "BINGO_END_GAME", {520, 120});
    UiKit::Place(*ui.gameOver_EndGame, UiKit::Bottom, {0, 60});
}

void BuildResult(Node& result, PyramidUI& ui) {
    Panel& panel = UiKit::MakePanel(result, "ResultPanel", {940, 1120});
    UiKit::Place(panel, UiKit::Center);
    ui.resultTitle = &UiKit::BestFit(Text(panel, "WinTitle", "", UiKit::Title, {860, 100}, UiKit::Gold));
    UiKit::Place(*ui.resultTitle, UiKit::Top, {0, -40});
    Image& stars = UiKit::MakeIcon(panel, "Stars", "star", {160, 160});
    UiKit::Place(stars, UiKit::Top, {0, -150});
    stars.SetColor(UiKit::MutedText);
    ui.starsImg = &stars;
    // Builds one figure box and hands its value label and border back through the two pointer
    // references, so the same code fills the fields for chests and for experience.
    auto figure = [&](const char* name, const char* art, float x, Label*& text, Panel*& border) {
        Panel& frame = panel.AddChild<Panel>(std::string(name) + "Border");
        frame.SetSizeDelta({376, 276});
        UiKit::Place(frame, UiKit::Top, {x, -322});
        // The border is 16 larger than the box in both directions and starts 8 higher, which
        // leaves a ring of 8 on each side. It is transparent at first, so the ring shows only when
        // its alpha is raised.
        frame.SetColor(UiKit::Gold.WithAlpha(0));
        frame.SetCornerRadius(48);
        frame.SetRaycastTarget(false);
        Panel& box = UiKit::MakePill(panel, name, {360, 260}, kSandDark, Color::FromHex(0xB9772E));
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
    // The ribbon hangs in a mask, so a part of it that moves or grows past the 900 by 200 area is
    // cut off.
    RectMask& mask = panel.AddChild<RectMask>("WinMask");
    mask.SetSizeDelta({900, 200});
    UiKit::Place(mask, UiKit::Top, {0, -640});
    Panel& ribbon = UiKit::MakePill(mask, "WinRibbon", {820, 150}, Color::FromHex(0xC8102E), UiKit::Gold);
    UiKit::Place(ribbon, UiKit::Center);
    Image& coin = UiKit::MakeIcon(ribbon, "Coin", "coin", {100, 100});
    UiKit::Place(coin, UiKit::Right, {-40, 0});
    ui.winText = &Text(ribbon, "WinText", "+0", UiKit::Title, {620, 120}, UiKit::Gold);
    ui.winText->SetOutlineWidth(4);
    ui.winText->SetOutlineColor(Color::FromHex(0x5A0A14));
    UiKit::Place(*ui.winText, UiKit::Center, {-50, 0});
    ui.winRibbonRT = &ribbon;
    Node& bottom = panel.AddChild<Node>("BottomResult");
    bottom.SetSizeDelta({940, 200});
    UiKit::Place(bottom, UiKit::Bottom);
    ui.submenu_BottomResult = &bottom;
    ui.retryButton = &LocalizedButton(bottom, "RetryBtn", UiKit::ButtonStyle::Primary, "TRY_AGAIN", {520, 130});
    UiKit::Place(*ui.retryButton, UiKit::Bottom, {120, 60});
    ui.backButtonResult = &LocalizedButton(bottom, "ResultBack", UiKit::ButtonStyle::Secondary, "MENU", {260, 130});
    UiKit::Place(*ui.backButtonResult, UiKit::Bottom, {-300, 60});
    // Both fields point to the same button, so a change made through one is seen through the
    // other.
    ui.menuPyramidButton = ui.backButtonResult;
}

}  // namespace

// Call this once for a controller. The nodes belong to the tree under `root` and `canvas`, while
// the controller keeps plain pointers to them, so those nodes must stay alive as long as the
// controller uses them.
void BuildPyramid(Node& root, Node& canvas, PyramidController& pyramid) {
    PyramidUI& ui = pyramid.ui;
    // The world part: the card, the doors and the mask.
    Node& world = root.AddChild<Node>("PyramidWorld");
    world.SetLocalPosition({0, 0, -0.5f});
    ui.world = &world;
    Ticket& card = BuildCard(world, pyramid);
    pyramid.ticket = &card;
    BuildDoors(world, pyramid, card);
    ScratchTextureMask& stm = world.AddComponent<ScratchTextureMask>();
    stm.brushTexture = ScratchTextureMask::MakeRoundBrush(48);
    ParticleEmitter& burst = Sparks(world, "ScratchParticles", 20, 1.2f, 0.09f);
    burst.gravity = {0, -3, 0};
    stm.scratchParticles = &burst;
    pyramid.stm = &stm;
    // The world part stays off until the Pyramid is opened. It is switched off only after its
    // card, doors, mask and particles have been added.
    world.SetActive(false);

    Node& screen = UiKit::MakeCanvas(canvas, "Pyramid", "MainMenu", 5, false);
    ui.canvas = &screen;
    // The call to pick a door, over the doors.
    Label& pick = Term(screen, "PickSymbolText", "PYRAMID_PICK_SYMBOL", UiKit::Heading, {900, 80}, true, UiKit::Gold);
    pick.SetOutlineWidth(4);
    pick.SetOutlineColor(kSandDark);
    // Turns a world height into canvas units at 384 per world unit. The point 1.85 local units
    // above the doors' centre is 1.28 + 1.85 * 0.27 = 1.7795, which gives about 683, and 40 more
    // lifts the text clear of the frames. Moving or scaling the doors moves the text along.
    UiKit::Place(pick, UiKit::Center, {0, (kDoorsY + 1.85f * kDoorsScale * 1.0f) * 384.0f + 40});
    pick.SetActive(false);
    pyramid.pickSymbolText = &pick;
    // The collect offer under the card.
    Node& collect = screen.AddChild<Node>("CollectHolder");
    collect.SetSizeDelta({700, 150});
    UiKit::Place(collect, UiKit::Bottom, {0, 120});
    Button& collectBtn = UiKit::MakeButton(collect, "CollectBtn", UiKit::ButtonStyle::Primary, "", {640, 140});
    UiKit::Place(collectBtn, UiKit::Center);
    Label& collectLabel = *static_cast<Label*>(collectBtn.Find("Label"));
    // The button's own label stays empty because the button shows two separate texts, the
    // localized word on the left and the amount on the right.
    collectLabel.SetText("");
    Label& collectTerm = Text(collectBtn, "CollectText", "", UiKit::Body, {260, 60});
    UiKit::Localized(collectTerm, "CollectWin", true);
    UiKit::BestFit(collectTerm);
    UiKit::Place(collectTerm, UiKit::Center, {-150, 0});
    Label& amount = Text(collectBtn, "CollectAmount", "", UiKit::Heading, {300, 80}, UiKit::Gold);
    amount.SetOutlineWidth(3);
    amount.SetOutlineColor(Color::FromHex(0x0E4A1C));
    UiKit::Place(amount, UiKit::Center, {120, 0});
    Image& coin = UiKit::MakeIcon(collectBtn, "Coin", "coin", {64, 64});
    UiKit::Place(coin, UiKit::Right, {-30, 0});
    ui.collectHolder = &collect;
    ui.collectButton = &collectBtn;
    // The first slot is null, since the word is localized and needs no updates from the
    // controller. Code that walks this array has to check for null.
    ui.collectTexts = {nullptr, &amount};
    collect.SetActive(false);
    Node& popups = screen.AddChild<Node>("Popups");
    UiKit::Stretch(popups);
    ui.popupLayer = &popups;

    // The sliding sub-menu.
    Node& sub = screen.AddChild<Node>("Submenu");
    // The sub-menu is added after the door text, the collect offer and the popups, so it is drawn
    // over them. The start menu, dialog and result share this one node and slide together.
    UiKit::Stretch(sub);
    ui.submenuRT = &sub;
    Panel& green = UiKit::MakeBackdrop(sub, "BgGreen", kSand, kSandDark);
    ui.submenu_BgGreen = &green;
    Panel& dark = UiKit::MakeDim(sub, "BgDark", 0);
    ui.submenu_BgDark = &dark;
    Node& start = sub.AddChild<Node>("StartMenu");
    UiKit::Stretch(start);
    ui.submenu_StartMenu = &start;
    BuildStartMenu(start, pyramid);
    Node& dialog = sub.AddChild<Node>("GameOverDialog");
    UiKit::Stretch(dialog);
    ui.submenu_GameOverDialog = &dialog;
    BuildDialog(dialog, ui);
    Node& result = sub.AddChild<Node>("Result");
    UiKit::Stretch(result);
    ui.submenu_Result = &result;
    BuildResult(result, ui);
    // Only the start menu is left active, in step with PyramidGame, which begins with
    // Submenu::StartMenu.
    dialog.SetActive(false);
    result.SetActive(false);

    // Bind must stay after the builders, because the pointers in `ui`, the ticket and the mask are
    // null or unset before them.
    pyramid.Bind();
    // Brings the tiles to the starting choice, option 0 selected and the other three not, which
    // matches the initial pyramidBetCaseSelected of 0.
    for (size_t k = 0; k < 4; ++k) k == 0 ? ui.caseSelectors[k]->Select(true) : ui.caseSelectors[k]->UnSelect(true);
}

}  // namespace quibb
