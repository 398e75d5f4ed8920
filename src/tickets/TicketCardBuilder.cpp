/*
 * Assembles Ticket cards as node trees in code. Build turns a catalogue entry into a full card:
 * the card template of the entry's type gives the cell positions, the entry's look gives symbols
 * and suit, and its data gives the texts. BuildLightweight makes a card with the same child order
 * but no cells, lock parts or statistics. Both leave background and cover without a picture;
 * ApplyArt supplies those later. In both, the children must be added in index order before Setup
 * runs, because Setup picks the cover and the bottom text by child index.
 */
#include "tickets/TicketCardBuilder.h"

#include <algorithm>

#include "core/TextUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/text/Localization.h"

namespace quibb {

namespace {

// Gold marks money (prices, prizes, winnings); Ink is the outline colour behind the labels.
constexpr Color Gold = Color::FromHex(0xFFD54A);
constexpr Color Ink = Color::FromHex(0x2A1F5C);

// The outline grows with the font, so small and large labels keep the same look: font 0.5 gives an
// outline of 0.04.
Label& AddLabel(Node& parent, const char* name, Vec2 pos, Vec2 size, float font, Color colour, bool outline = true) {
    auto& l = parent.AddChild<Label>(name);
    l.SetLocalPosition({pos.x, pos.y, 0});
    l.SetSizeDelta(size);
    l.SetFontSize(font);
    l.SetBold(true);
    l.SetColor(colour);
    l.SetWordWrap(false);
    if (outline) {
        l.SetOutlineWidth(font * 0.08f);
        l.SetOutlineColor(Ink);
    }
    return l;
}

// The node is created even when the art name is empty or has no file; the renderer then just has
// no sprite. Callers can therefore rely on the child index and the returned reference, and set a
// picture later.
SpriteRenderer& AddSprite(Node& parent, const char* name, const std::string& art, float size, Vec2 pos) {
    auto& r = parent.AddChild<SpriteRenderer>(name);
    r.SetLocalPosition({pos.x, pos.y, 0});
    if (!art.empty() && ArtCatalog::FileOf(art)) r.SetSprite(TicketCardBuilder::SpriteSized(art, size));
    return r;
}

// Places the parts of a plain cell for its kind of content.
void LayOutCell(SingleWinItem& c, float size, TicketType type) {
    // All sizes here are fractions of the cell size, so one layout serves small and large cells.
    // For a cell of size 2 the value font starts at 0.84 and the win font at 0.48, before the
    // switch adjusts them.
    c.valueText->SetSpriteAsset("TicketDigits");
    c.winText->SetSpriteAsset("TicketDigits");
    c.valueText->SetSizeDelta({size, size * 0.5f});
    c.winText->SetSizeDelta({size * 1.2f, size * 0.3f});
    c.winText->SetFontSize(size * 0.24f);
    c.valueText->SetFontSize(size * 0.42f);
    c.winText->SetColor(Color::White());
    // The four picture types get larger texts and keep the label positions the cell came with. The
    // other types stack the value above the middle and the win text below it.
    switch (type) {
        case TicketType::FIND_3_IMAGES_ROW:
        case TicketType::ROLL_THE_DICE:
        case TicketType::TIC_TAC_TOE:
        case TicketType::ONE_IMAGE_ONLY:
            c.winText->SetFontSize(size * 0.34f);
            c.winText->SetSizeDelta({size * 1.6f, size * 0.45f});
            c.valueText->SetFontSize(size * 0.5f);
            break;
        case TicketType::FIND_ALL_LETTERS_IN_GRID:
            c.valueText->SetFontSize(size * 0.46f);
            c.valueText->SetLocalPosition({0, size * 0.1f, 0});
            c.winText->SetLocalPosition({0, -size * 0.3f, 0});
            break;
        default:
            c.valueText->SetLocalPosition({0, size * 0.1f, 0});
            c.winText->SetLocalPosition({0, -size * 0.32f, 0});
            c.winSprite->SetLocalPosition({0, size * 0.1f, 0});
            break;
    }
}

}  // namespace

// Scales a picture so that its longest side measures worldSize: 512 x 256 pixels at size 2 gives
// 512 / 2 = 256 pixels per unit, hence 2 x 1 units. Art of unknown size counts as 100 pixels, and
// the floor of 0.01 keeps a zero or negative size from breaking the division.
Sprite TicketCardBuilder::SpriteSized(const std::string& art, float worldSize) {
    const auto px = ArtCatalog::SizeOf(art);
    const float longest = px ? static_cast<float>(std::max(px->w, px->h)) : 100.0f;
    return ArtCatalog::SpriteFor(art, longest / std::max(worldSize, 0.01f));
}

// Only the texture and the name of the given sprites are used; both pictures are made again at the
// card's own sizes.
void TicketCardBuilder::ApplyArt(Ticket& t, const Sprite& background, const Sprite& cover) {
    const Sprite bg = SpriteSized(background.texture, CardHeight);
    Sprite fg = SpriteSized(cover.texture, PlayHeight);
    // SpriteSized starts from the texture alone, so the caller's sprite name has to be carried
    // over by hand.
    fg.name = cover.name;
    Sprite b = bg;
    b.name = background.name;
    t.SetTicketSprites(b, fg);
    if (!t.foregroundImage) return;
    // The cover is stretched on each axis to fill the play area exactly, whatever its proportions.
    // One half as wide as it is tall measures PlayHeight / 2 by PlayHeight, so y keeps scale 1 and
    // x gets 2 * PlayWidth / PlayHeight. A sprite without a size is left unscaled, which avoids
    // dividing by zero.
    const Vec2 w = fg.WorldSize();
    if (w.x > 0 && w.y > 0) t.foregroundImage->SetLocalScale({PlayWidth / w.x, PlayHeight / w.y, 1});
}

// A type without a registered kind yields a default template rather than a null dereference.
CardTemplate TicketCardBuilder::TemplateFor(TicketType type) {
    const TicketKind* kind = TicketKindFor(type);
    return kind ? kind->cardTemplate() : CardTemplate{};
}

Ticket& TicketCardBuilder::Build(Node& parent, const TicketEntry& entry) {
    const TicketLook& look = entry.look;
    // An ID of 7 names the node "Ticket7"; a negative ID leaves the plain name.
    auto& t = parent.AddChild<Ticket>(entry.data.ID >= 0 ? "Ticket" + std::to_string(entry.data.ID) : "Ticket");
    t.ticketType = entry.type;
    // The card keeps its own copy of the definition. This has to happen before Setup, which writes
    // the price.
    t.AdoptTicketData(entry.data);
    t.particlesColor = look.particles;
    // Symbols without a file are skipped, so the indices in winSpriteSymbols match look.symbols
    // only while each symbol has its art. They are made 1 unit long so that a cell's scale is
    // directly the symbol's size.
    for (const auto& s : look.symbols)
        if (ArtCatalog::FileOf(s)) t.winSpriteSymbols.push_back(SpriteSized(s, 1));
    const CardTemplate tpl = TemplateFor(entry.type);
    const float playY = PlayCentreY;

    // 0: the background; its picture comes from the art package when the list starts.
    t.backgroundImage = &AddSprite(t, "Background", "", CardHeight, {0, 0});
    // 1: the cells, on their tiles.
    Node& cells = t.AddChild<Node>("Cells");
    // Cell positions in the template are relative to the centre of the play area. The optional
    // parts (tiles, centre cell, big symbol) hang below this node and not below the card, so they
    // never shift the card's child indices.
    cells.SetLocalPosition({0, playY, 0});
    Node& tiles = cells.AddChild<Node>("Tiles");
    const bool board = entry.type == TicketType::TIC_TAC_TOE;
    // Tiles are added in a pass of their own, under a node that precedes the cells.
    for (const CellSpec& cellSpec : tpl.cells) {
        if (entry.type == TicketType::FIND_NUMBER_IN_GRID && cellSpec.name[0] == '1')
            AddSprite(tiles, "Tile", "cell_tile_light", 0.9f, cellSpec.position);
        // A size of zero or less means "no sized tile", not "no cell": the next loop still builds
        // the cell, with size 1.
        if (cellSpec.size <= 0) continue;
        const bool round = entry.type == TicketType::FIND_ALL_LETTERS_IN_GRID && cellSpec.name[0] == '0';
        const bool light = entry.type == TicketType::FIND_ALL_LETTERS_IN_GRID && !round;
        AddSprite(tiles, "Tile",
                  round   ? "cell_disc"
                  : board ? "board_tile"
                  : light ? "cell_tile_light"
                          : "cell_tile",
                  cellSpec.size, cellSpec.position);
    }
    if (tpl.centreCell || tpl.bigSymbol)
        AddSprite(tiles, "FeatureTile", "cell_disc", tpl.featureSize * 1.1f, tpl.featurePosition);
    const float symbolScale = entry.type == TicketType::TIC_TAC_TOE ? 0.8f : 0.62f;
    // Both kinds of cell are appended to singleWinItems in template order, so reordering the
    // template's cells changes which index each one has.
    for (const CellSpec& cellSpec : tpl.cells) {
        const float size = cellSpec.size > 0 ? cellSpec.size : 1.0f;
        if (cellSpec.kind == CellSpec::Kind::Plain) {
            auto& c = cells.AddChild<SingleWinItem>(cellSpec.name);
            c.SetLocalPosition({cellSpec.position.x, cellSpec.position.y, 0});
            LayOutCell(c, size, entry.type);
            if (entry.type == TicketType::FIND_NUMBER_IN_GRID && cellSpec.name[0] == '1') {
                // Replaces the size-based values LayOutCell has just set, to suit the fixed 0.9
                // tile.
                c.valueText->SetFontSize(0.34f);
                c.valueText->SetLocalPosition({0, 0, 0});
            }
            const bool symbolOnly = entry.type == TicketType::FIND_3_IMAGES_ROW ||
                                    entry.type == TicketType::TIC_TAC_TOE || entry.type == TicketType::ROLL_THE_DICE ||
                                    entry.type == TicketType::ONE_IMAGE_ONLY;
            // With symbols 1 unit long, a cell of size 1.2 shows them at 0.984 on a symbol-only
            // type and at 0.744 on the other plain types.
            c.winSprite->SetLocalScale(Vec3{1, 1, 1} * size * (symbolOnly ? 0.82f : symbolScale));
            // Runs after LayOutCell and overrides the picture position its default case sets.
            if (!symbolOnly) c.winSprite->SetLocalPosition({0, size * 0.12f, 0});
            t.singleWinItems.push_back(&c);
        } else {
            // Poker cells use fixed measures; the template's cell size affects only the tile
            // beneath them.
            auto& c = cells.AddChild<SingleWinItemPoker>(cellSpec.name);
            c.SetLocalPosition({cellSpec.position.x, cellSpec.position.y, 0});
            c.winText->SetSpriteAsset("TicketDigits");
            c.valueText->SetSpriteAsset("TicketDigits");
            c.winText->SetFontSize(0.36f);
            c.winText->SetSizeDelta({1.6f, 0.5f});
            c.leftPokerCard = cellSpec.kind == CellSpec::Kind::PokerLeft;
            c.pokerCardLeft->SetSprite(SpriteSized("card_face", 1.25f));
            c.pokerCardRight->SetSprite(SpriteSized("card_face", 1.25f));
            c.pokerCardRight->SetLocalEulerAngles({0, 0, 6});
            c.pokerCardLeft->SetLocalEulerAngles({0, 0, -6});
            c.pokerCardSymbolTypeTransform->SetLocalPosition({0.02f, 0.05f, 0});
            // Same tilt as the right-hand card, so that rank and suit lie straight on its face.
            c.pokerCardSymbolTypeTransform->SetLocalEulerAngles({0, 0, 6});
            c.pokerCardSymbol->SetLocalPosition({0, 0.2f, 0});
            c.pokerCardType->SetLocalPosition({0, -0.28f, 0});
            // One suit serves the whole card, so this list has a single entry.
            c.pokerTypeSprites.push_back(SpriteSized("suit_" + look.suit, 0.42f));
            const bool red = look.suit == "hearts" || look.suit == "diamonds";
            // The order sets the index: "2" is 0, "Q" is 10 and "A" is 12. With hearts, index 10
            // is "rank_Q_red"; a suit other than hearts or diamonds takes the black set.
            for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"})
                c.pokerSymbolSprites.push_back(
                    SpriteSized(std::string("rank_") + rank + (red ? "_red" : "_black"), 0.5f));
            t.singleWinItems.push_back(&c);
        }
    }
    if (tpl.centreCell) {
        auto& centre = cells.AddChild<SingleWinItem>("Centre");
        centre.SetLocalPosition({tpl.featurePosition.x, tpl.featurePosition.y, 0});
        centre.winSprite->SetLocalScale(Vec3{1, 1, 1} * tpl.featureSize * 0.8f);
        // The centre cell is reached through this pointer only and is not in singleWinItems, so
        // loops over the cells don't touch it.
        t.centerItemFind3 = &centre;
        if (!t.winSpriteSymbols.empty()) centre.SetSpriteOnly(t.winSpriteSymbols.front());
    }
    for (const auto& s : look.bigSymbols)
        if (ArtCatalog::FileOf(s))
            t.winSpriteSymbolsBig.push_back(
                SpriteSized(s, entry.type == TicketType::ONE_IMAGE_ONLY ? 1.0f : tpl.featureSize * 0.85f));
    if (tpl.bigSymbol) {
        auto& big = cells.AddChild<SpriteRenderer>("BigSymbol");
        big.SetLocalPosition({tpl.featurePosition.x, tpl.featurePosition.y, 0});
        // Starts with the last big symbol; without any, the renderer exists but has no picture.
        if (!t.winSpriteSymbolsBig.empty()) big.SetSprite(t.winSpriteSymbolsBig.back());
        t.winSpriteRendererFreeTicket = &big;
    }

    // 2: the scratch layer over the play area, with the call to scratch.
    auto& cover = AddSprite(t, "Cover", "", PlayHeight, {0, playY});
    // Empty until ApplyArt sets the picture and, with it, the scale that fits the play area.
    t.foregroundImage = &cover;

    // 3: the texts.
    Node& texts = t.AddChild<Node>("Texts");
    t.ticketTextUI.ticketName = &AddLabel(texts, "Name", {0, 3.55f}, {4.8f, 0.7f}, 0.52f, Color::White());
    t.ticketTextUI.ticketName->SetText(entry.data.ticketName);
    t.ticketTextUI.ticketPrice = &AddLabel(texts, "Price", {0, 2.92f}, {3.0f, 0.5f}, 0.36f, Gold);
    t.ticketTextUI.ticketPrice->SetSpriteAsset("TicketDigits");
    t.ticketTextUI.ticketCode =
        &AddLabel(texts, "Code", {1.25f, -3.86f}, {2.4f, 0.4f}, 0.26f, Color::FromHex(0xE9E4FF));
    t.ticketTextUI.ticketCode->SetAlignment(TextAlignment::Right);
    t.scratchCallLabel = &AddLabel(texts, "ScratchCall", {0, playY - 2.2f}, {4.4f, 0.6f}, 0.42f, Color::White());
    t.scratchCallLabel->SetText(Localization::Shared().Translate("SCRATCH_HERE"));
    t.scratchCallLabel->SetOverflow(TextOverflow::Shrink);

    // 4: the lock parts and overlays.
    Node& locks = t.AddChild<Node>("Locks");
    t.ticketTextUI.lockedBg = &AddSprite(locks, "LockedBg", "card_shade", CardHeight, {0, 0});
    t.ticketTextUI.lockedBg->SetActive(false);
    t.ticketTextUI.fadeBg = &AddSprite(locks, "FadeBg", "card_shade", CardHeight, {0, 0});
    // Starts both transparent and disabled, while its node stays active.
    t.ticketTextUI.fadeBg->SetColor(Ticket::CLEAR_COLOR);
    t.ticketTextUI.fadeBg->SetEnabled(false);
    t.ticketTextUI.lockStar = &AddSprite(locks, "LockStar", "star", 2.2f, {0, 0.1f});
    t.ticketTextUI.lockWhite = &AddSprite(locks, "LockWhite", "padlock", 1.6f, {0, 0.1f});
    t.ticketTextUI.lockDark = &AddSprite(locks, "LockDark", "padlock", 1.6f, {0, 0.1f});
    t.ticketTextUI.lockDark->SetColor(Color::FromHex(0x5A5470));
    // Four padlock frames of shrinking size: 1.6, 1.35, 1.1 and 0.85.
    for (int i = 0; i < 4; ++i) t.ticketTextUI.lockDarkSpritesAnim.push_back(SpriteSized("padlock", 1.6f - 0.25f * i));
    for (SpriteRenderer* r : {t.ticketTextUI.lockStar, t.ticketTextUI.lockWhite, t.ticketTextUI.lockDark})
        r->SetActive(false);

    // 5: the back side with the statistics.
    Node& back = t.AddChild<Node>("BackSide");
    back.SetActive(false);
    AddSprite(back, "Panel", "card_back_side", CardHeight, {0, 0});
    t.ticketTextUI.totalScratchedTicketsCount =
        &AddLabel(back, "Total", {0, 2.9f}, {4.4f, 0.5f}, 0.34f, Color::White());
    t.ticketTextUI.moneySpentOnTickets = &AddLabel(back, "Spent", {0, 2.35f}, {4.4f, 0.5f}, 0.34f, Color::White());
    t.ticketTextUI.sumOfWin = &AddLabel(back, "Won", {0, 1.8f}, {4.4f, 0.5f}, 0.34f, Gold);
    // Ten rows are always made, from y = 1.1 down to -3.22, so both row lists have ten entries.
    // With three prizes, rows 3 to 9 stay blank; prizes after the tenth are not listed.
    for (size_t i = 0; i < 10; ++i) {
        const float y = 1.1f - 0.48f * static_cast<float>(i);
        auto& price = AddLabel(back, "RowPrize", {-1.0f, y}, {2.2f, 0.42f}, 0.3f, Gold);
        price.SetText(i < entry.data.winPrices.size() ? TextUtils::SeparateTousands(entry.data.winPrices[i]) : "");
        t.ticketTextUI.winTable_price.push_back(&price);
        auto& count = AddLabel(back, "RowCount", {1.2f, y}, {2.0f, 0.42f}, 0.3f, Color::White());
        count.SetText(i < entry.data.winPrices.size() ? "0" : "");
        t.ticketTextUI.winTable_totalWin.push_back(&count);
    }
    // 6: the bottom text: the top prize.
    auto& bottom = AddLabel(t, "Bottom", {-1.1f, -3.86f}, {2.8f, 0.45f}, 0.3f, Gold);
    bottom.SetAlignment(TextAlignment::Left);
    std::string top = "<sprite=\"IconPackMasterBar\" index=2> ";
    top.append(TextUtils::FormatPriceValue(entry.data.maxWin()));
    bottom.SetText(top);

    // Must follow the last AddChild, since it takes children 2 and 6.
    t.Setup();
    t.SetForMenuZoom_Revert();
    t.SetLayerDefault();
    // Has to come after Setup, which would write the price over the blank text.
    if (entry.data.IsFree() && t.ticketTextUI.ticketPrice) t.ticketTextUI.ticketPrice->SetText("");
    return t;
}

// The card gets no definition, so ID() and Price() return 0, singleWinItems is empty and the lock
// and statistics pointers stay null. SetupLightweightTicket later copies the look from a real
// card.
Ticket& TicketCardBuilder::BuildLightweight(Node& parent, const std::string& name) {
    auto& t = parent.AddChild<Ticket>(name);
    t.LIGHTWEIGHT_TICKET = true;
    // The children keep the places of a full card: 0 background, 2 cover, 3 texts, 6 bottom text.
    t.backgroundImage = &AddSprite(t, "Background", "", CardHeight, {0, 0});
    // This node, like "Locks" and "BackSide" below, is an empty placeholder; without them the
    // cover and the bottom text would not sit at indices 2 and 6.
    t.AddChild<Node>("Cells");
    t.foregroundImage = &AddSprite(t, "Cover", "", PlayHeight, {0, PlayCentreY});
    Node& texts = t.AddChild<Node>("Texts");
    t.ticketTextUI.ticketName = &AddLabel(texts, "Name", {0, 3.55f}, {4.8f, 0.7f}, 0.52f, Color::White());
    t.ticketTextUI.ticketPrice = &AddLabel(texts, "Price", {0, 2.92f}, {3.0f, 0.5f}, 0.36f, Gold);
    t.ticketTextUI.ticketPrice->SetSpriteAsset("TicketDigits");
    t.ticketTextUI.ticketCode =
        &AddLabel(texts, "Code", {1.25f, -3.86f}, {2.4f, 0.4f}, 0.26f, Color::FromHex(0xE9E4FF));
    t.ticketTextUI.ticketCode->SetAlignment(TextAlignment::Right);
    t.scratchCallLabel = &AddLabel(texts, "ScratchCall", {0, PlayCentreY - 2.2f}, {4.4f, 0.6f}, 0.42f, Color::White());
    t.scratchCallLabel->SetOverflow(TextOverflow::Shrink);
    t.AddChild<Node>("Locks");
    t.AddChild<Node>("BackSide");
    auto& bottom = AddLabel(t, "Bottom", {-1.1f, -3.86f}, {2.8f, 0.45f}, 0.3f, Gold);
    bottom.SetAlignment(TextAlignment::Left);
    t.Setup();
    t.SetForMenuZoom_Revert();
    t.SetLayerDefault();
    return t;
}

}  // namespace quibb
