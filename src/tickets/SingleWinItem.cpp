/*
 * Shows a symbol, number or poker card together with or instead of a prize, and plays the item's
 * highlight and dim effects. SingleWinItemParent turns numbers into strings of sprite tags,
 * records the plain value beside the text and holds the pulse, tint and sound helpers; the two
 * item classes add their own parts. A setter chooses which parts are active and fills them, and
 * FadeIn and FadeOut then colour the active parts only, so content has to be set before a fade.
 * FadeReset puts every part back to full white and the scale to rest.
 */
#include "tickets/SingleWinItem.h"

#include <algorithm>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/TextUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Tweens.h"

namespace quibb {

namespace {
constexpr std::string_view FrameGlyph = "<sprite index=10 tint>";
// Indexed by digit value: 0 has sprite index 9 and each other digit the index one below it, so 7
// gives index 6.
constexpr std::string_view DigitGlyphs[10] = {
    "<sprite index=9 tint>", "<sprite index=0 tint>", "<sprite index=1 tint>", "<sprite index=2 tint>",
    "<sprite index=3 tint>", "<sprite index=4 tint>", "<sprite index=5 tint>", "<sprite index=6 tint>",
    "<sprite index=7 tint>", "<sprite index=8 tint>",
};

Label& MakeLabel(Node& parent, const char* name) {
    auto& l = parent.AddChild<Label>(name);
    l.SetSizeDelta({1, 0.5f});
    l.SetFontSize(0.4f);
    l.SetBold(true);
    l.SetOverflow(TextOverflow::Overflow);
    l.SetWordWrap(false);
    return l;
}
}  // namespace

// Gives nullopt for a character without a glyph, which PrizeText then leaves out. The views point
// at string literals, so they stay valid after the call.
std::optional<std::string_view> SingleWinItemParent::SpriteIndexString(char c) {
    if (c >= '0' && c <= '9') return DigitGlyphs[c - '0'];
    switch (c) {
        case ' ':
            return " ";
        case 'M':
            return "<sprite=\"Font02_NEW\" index=13 tint>";
        case 'K':
            return "<sprite=\"Font02_NEW\" index=14 tint>";
        case '.':
        case ',':
            return "<sprite=\"font2_bodka\" index=0 tint>";
        default:
            return std::nullopt;
    }
}

std::string_view SingleWinItemParent::DigitToSprite(int digit) {
    // The clamp keeps the array index in range: 12 draws a 9 and -1 a 0.
    return DigitGlyphs[std::clamp(digit, 0, 9)];
}

std::string SingleWinItemParent::PrizeText(uint64_t prize) {
    std::string shortForm = TextUtils::FormatPriceValue(prize);
    // The decimals of a short price are always written with a point: the glyph set has one dot for both.
    if (shortForm.find_first_of("KM") != std::string::npos) std::replace(shortForm.begin(), shortForm.end(), ',', '.');
    std::string out(FrameGlyph);
    // A short form 1,5K comes out as frame, 1, dot, 5, K, frame.
    for (char c : shortForm)
        if (auto g = SpriteIndexString(c)) out += *g;
    out += FrameGlyph;
    return out;
}

// Writes digits only, with no grouping or frame: 105 becomes sprite indices 0, 9 and 4.
std::string SingleWinItemParent::NumberText(uint64_t number) {
    std::string out;
    for (char d : std::to_string(number)) out += DigitToSprite(d - '0');
    return out;
}

std::string SingleWinItemParent::FreeText(std::string_view text) {
    std::string out = "<color=#5F7484>";
    out += text;
    out += "</color>";
    return out;
}

// Uses the enabled switch, apart from the active switch that the setters use, so EnableAll brings
// back the same choice of parts.
void SingleWinItemParent::DisableAll() {
    if (valueText) valueText->SetEnabled(false);
    if (winText) winText->SetEnabled(false);
}

void SingleWinItemParent::EnableAll() {
    if (valueText) valueText->SetEnabled(true);
    if (winText) winText->SetEnabled(true);
}

void SingleWinItemParent::SetWinValue(uint64_t prize) {
    if (winText) winText->SetText(PrizeText(prize));
    shownPrize = prize;
}

void SingleWinItemParent::SetValueNumber(uint64_t number) {
    if (valueText) valueText->SetText(NumberText(number));
    shownValue = std::to_string(number);
}

void SingleWinItemParent::SetValueText(std::string_view text) {
    if (valueText) valueText->SetText(FreeText(text));
    shownValue = std::string(text);
}

void SingleWinItemParent::StartPulse(Node& target, float delay) {
    // The old pulse has to end before the rest scale is read: with a rest scale of 1, a reading at
    // the peak would give 1.2 and the next peak would be 1.44.
    StopPulse();
    pulseTarget_ = &target;
    pulseRest_ = target.LocalScale();
    // Each leg lasts half of delayMulTime, so up and back take one delayMulTime; it loops until
    // StopPulse.
    Tweens::Scale(target, pulseRest_ * 1.2f, delayMulTime / 2)
        .SetDelay(delay)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutBack);
}

void SingleWinItemParent::StopPulse() {
    if (!pulseTarget_) return;
    Tweens::KillTweensOf(*pulseTarget_);
    pulseTarget_->SetLocalScale(pulseRest_);
    pulseTarget_ = nullptr;
}

void SingleWinItemParent::PlayHighlightOnce() {
    // The fades that can sound clear this flag first, so each new highlight is heard again. It is
    // set even when no GameShell exists.
    if (soundPlayed_) return;
    soundPlayed_ = true;
    if (GameShell* g = GameShell::current) g->Sounds().PlaySymbolHighlighQuibb();
}

// The sound hangs on the tween's start, so it comes with the colour change and not with the call.
// The lambdas hold raw pointers: the part and this item must outlive the tween.
void SingleWinItemParent::TintAfter(Graphic& part, Color to, float delay, bool sound) {
    Graphic* p = &part;
    Tweens::To(
        part, [p] { return p->Color(); }, [p](Color c) { p->SetColor(c); }, to, animFadeTime)
        .SetDelay(delay)
        .OnStart([this, sound] {
            if (sound) PlayHighlightOnce();
        });
}

void SingleWinItemParent::TintAfter(SpriteRenderer& part, Color to, float delay, bool sound) {
    SpriteRenderer* p = &part;
    Tweens::To(
        part, [p] { return p->Color(); }, [p](Color c) { p->SetColor(c); }, to, animFadeTime)
        .SetDelay(delay)
        .OnStart([this, sound] {
            if (sound) PlayHighlightOnce();
        });
}

// --- SingleWinItem ---

SingleWinItem::SingleWinItem(std::string name) : SingleWinItemParent(std::move(name)) {
    winSprite = &AddChild<SpriteRenderer>("Symbol");
    valueText = &MakeLabel(*this, "Value");
    winText = &MakeLabel(*this, "Prize");
    ShowParts(false, false, false);
}

void SingleWinItem::ShowParts(bool sprite, bool value, bool prize) {
    winSprite->SetActive(sprite);
    valueText->SetActive(value);
    winText->SetActive(prize);
    // A hidden part forgets its recorded value, so the records match what is shown; callers fill
    // in the visible parts afterwards.
    if (!prize) shownPrize.reset();
    if (!value) shownValue.clear();
}

void SingleWinItem::SetWinAndSprite(uint64_t prize, const Sprite& sprite) {
    ShowParts(true, false, true);
    winSprite->SetSprite(sprite);
    SetWinValue(prize);
    spriteOnly = false;
}

SingleWinItem& SingleWinItem::SetSpriteOnly(const Sprite& sprite) {
    ShowParts(true, false, false);
    winSprite->SetSprite(sprite);
    // Makes Fade pulse the sprite alone instead of the whole item.
    spriteOnly = true;
    return *this;
}

void SingleWinItem::SetWinAndValue(uint64_t prize, uint64_t number) {
    ShowParts(false, true, true);
    SetValueNumber(number);
    SetWinValue(prize);
    spriteOnly = false;
}

// A char is written as coloured text, so '7' looks different from the number 7, which is drawn
// with digit sprites. The view covers a single local character, and SetValueText copies it before
// the call ends.
void SingleWinItem::SetWinAndValue(uint64_t prize, char letter) {
    SetWinAndValue(prize, std::string_view(&letter, 1));
}

void SingleWinItem::SetWinAndValue(uint64_t prize, std::string_view text) {
    ShowParts(false, true, true);
    SetValueText(text);
    SetWinValue(prize);
    spriteOnly = false;
}

void SingleWinItem::SetWinOnly(uint64_t prize) {
    ShowParts(false, false, true);
    SetWinValue(prize);
}

void SingleWinItem::SetValueOnly(uint64_t number) {
    ShowParts(false, true, false);
    SetValueNumber(number);
}

void SingleWinItem::SetValueOnly(char letter) {
    SetValueOnly(std::string_view(&letter, 1));
}

void SingleWinItem::SetValueOnly(std::string_view text) {
    ShowParts(false, true, false);
    SetValueText(text);
}

void SingleWinItem::SetWinSprite(const Sprite& sprite) {
    winSprite->SetSprite(sprite);
}

// ShowParts hides the sprite but leaves its image in place, so the active test keeps an old symbol
// from being reported.
std::string SingleWinItem::ShownSymbol() const {
    if (!winSprite->ActiveSelf() || !winSprite->GetSprite()) return {};
    return winSprite->GetSprite()->name;
}

void SingleWinItem::DisableAll() {
    SingleWinItemParent::DisableAll();
    winSprite->SetEnabled(false);
}

void SingleWinItem::EnableAll() {
    SingleWinItemParent::EnableAll();
    winSprite->SetEnabled(true);
}

void SingleWinItem::Fade(bool white, float delayMul) {
    const float delay = delayMul * delayMulTime;
    // The pulse starts before the tints: StartPulse kills the tweens on the old target, and for a
    // lone sprite the tint runs on that same node.
    if (spriteOnly)
        StartPulse(*winSprite, delay);
    else
        StartPulse(*this, delay);
    const Color to = white ? fullWhite : fullDarker;
    // Only the first active part carries the sound, and only in the darker fade. With a value and
    // a prize but no sprite, the value gets it.
    bool first = !white;
    soundPlayed_ = false;
    if (winSprite->ActiveSelf()) {
        TintAfter(*winSprite, to, delay, first);
        first = false;
    }
    if (valueText->ActiveSelf()) {
        TintAfter(*valueText, to, delay, first);
        first = false;
    }
    if (winText->ActiveSelf()) TintAfter(*winText, to, delay, first);
}

void SingleWinItem::FadeIn(float delayMul) {
    highlighted = true;
    dimmed = false;
    Fade(false, delayMul);
}

// Leaves highlighted and dimmed as they were and plays no sound.
void SingleWinItem::FadeInWhite(float delayMul) {
    Fade(true, delayMul);
}

void SingleWinItem::FadeOut() {
    StopPulse();
    highlighted = false;
    dimmed = true;
    if (winSprite->ActiveSelf()) winSprite->SetColor(halfWhite);
    if (valueText->ActiveSelf()) valueText->SetColor(halfWhite);
    if (winText->ActiveSelf()) winText->SetColor(halfWhite);
}

void SingleWinItem::FadeReset() {
    StopPulse();
    highlighted = false;
    dimmed = false;
    // A running tint would write over the white set below, so it is ended first. Hidden parts are
    // included, because they may have been tinted while they were shown.
    for (Node* n : {static_cast<Node*>(winSprite), static_cast<Node*>(valueText), static_cast<Node*>(winText)})
        Tweens::KillTweensOf(*n);
    winSprite->SetColor(fullWhite);
    valueText->SetColor(fullWhite);
    winText->SetColor(fullWhite);
}

// --- SingleWinItemPoker ---

SingleWinItemPoker::SingleWinItemPoker(std::string name) : SingleWinItemParent(std::move(name)) {
    pokerCardLeft = &AddChild<SpriteRenderer>("CardLeft");
    pokerCardRight = &AddChild<SpriteRenderer>("CardRight");
    pokerCardSymbolTypeTransform = &AddChild<Node>("RankAndSuit");
    pokerCardSymbol = &pokerCardSymbolTypeTransform->AddChild<SpriteRenderer>("Rank");
    pokerCardType = &pokerCardSymbolTypeTransform->AddChild<SpriteRenderer>("Suit");
    valueText = &MakeLabel(*this, "Value");
    winText = &MakeLabel(*this, "Prize");
    // The parts are hidden one by one and their holder stays active, so SetCardSymbol need only
    // switch the parts.
    for (SpriteRenderer* r : CardParts()) r->SetActive(false);
    valueText->SetActive(false);
    winText->SetActive(false);
}

// The order counts: FadeIn gives the sound to the first active part. The holder is left out, as it
// is a plain Node without a colour.
std::vector<SpriteRenderer*> SingleWinItemPoker::CardParts() const {
    return {pokerCardLeft, pokerCardRight, pokerCardSymbol, pokerCardType};
}

void SingleWinItemPoker::SetWinOnly(uint64_t prize) {
    pokerCardLeft->SetActive(false);
    pokerCardRight->SetActive(false);
    pokerCardSymbol->SetActive(false);
    pokerCardType->SetActive(false);
    valueText->SetActive(false);
    shownValue.clear();
    winText->SetActive(true);
    SetWinValue(prize);
    // Marks that no rank is shown.
    shownRank = -1;
}

void SingleWinItemPoker::SetCardSymbol(int rank) {
    winText->SetActive(false);
    shownPrize.reset();
    shownRank = rank;
    // Without suit sprites the rank is shown as a plain number instead of a card.
    if (!pokerTypeSprites.empty()) {
        pokerCardLeft->SetActive(leftPokerCard);
        pokerCardRight->SetActive(!leftPokerCard);
        pokerCardSymbol->SetActive(true);
        pokerCardType->SetActive(true);
        valueText->SetActive(false);
        shownValue.clear();
        // The rank and suit holder leans with its side.
        Vec3 e = pokerCardSymbolTypeTransform->LocalEulerAngles();
        Vec3 p = pokerCardSymbolTypeTransform->LocalPosition();
        // The sign is put on the absolute value, so switching sides back and forth does not add
        // up: a tilt of 10 gives -10 on the left and 10 on the right, and the x offset takes the
        // opposite sign.
        e.z = leftPokerCard ? -std::abs(e.z) : std::abs(e.z);
        p.x = leftPokerCard ? std::abs(p.x) : -std::abs(p.x);
        pokerCardSymbolTypeTransform->SetLocalEulerAngles(e);
        pokerCardSymbolTypeTransform->SetLocalPosition(p);
        pokerCardType->SetSprite(pokerTypeSprites.front());
        if (rank >= 0 && static_cast<size_t>(rank) < pokerSymbolSprites.size())
            pokerCardSymbol->SetSprite(pokerSymbolSprites[static_cast<size_t>(rank)]);
    } else {
        for (SpriteRenderer* r : CardParts()) r->SetActive(false);
        valueText->SetActive(true);
        // A negative rank would wrap to a huge unsigned number, so -1 is written as 0, while
        // shownRank keeps -1.
        SetValueNumber(static_cast<uint64_t>(std::max(rank, 0)));
        Log::Debug("Symbol IDX: " + std::to_string(rank));
    }
}

void SingleWinItemPoker::DisableAll() {
    SingleWinItemParent::DisableAll();
    for (SpriteRenderer* r : CardParts()) r->SetEnabled(false);
}

void SingleWinItemPoker::EnableAll() {
    SingleWinItemParent::EnableAll();
    for (SpriteRenderer* r : CardParts()) r->SetEnabled(true);
}

// Pulses the whole item in either layout; a card's sound starts with its visible side, the number
// layout's with the value label.
void SingleWinItemPoker::FadeIn(float delayMul) {
    highlighted = true;
    dimmed = false;
    const float delay = delayMul * delayMulTime;
    StartPulse(*this, delay);
    soundPlayed_ = false;
    bool first = true;
    for (SpriteRenderer* r : CardParts())
        if (r->ActiveSelf()) {
            TintAfter(*r, fullDarker, delay, first);
            first = false;
        }
    for (Label* l : {valueText, winText})
        if (l->ActiveSelf()) {
            TintAfter(*l, fullDarker, delay, first);
            first = false;
        }
}

void SingleWinItemPoker::FadeOut() {
    highlighted = false;
    dimmed = true;
    for (SpriteRenderer* r : CardParts())
        if (r->ActiveSelf()) r->SetColor(halfWhite);
    for (Label* l : {valueText, winText})
        if (l->ActiveSelf()) l->SetColor(halfWhite);
}

void SingleWinItemPoker::FadeReset() {
    StopPulse();
    highlighted = false;
    dimmed = false;
    // Covers hidden parts too, and ends each tint before setting white so that no tween writes
    // over it.
    for (SpriteRenderer* r : CardParts()) {
        Tweens::KillTweensOf(*r);
        r->SetColor(fullWhite);
    }
    for (Label* l : {valueText, winText}) {
        Tweens::KillTweensOf(*l);
        l->SetColor(fullWhite);
    }
}

}  // namespace quibb
