#pragma once
// The cells of a ticket card. A cell shows a symbol, a value (number, letter or text) and a prize, or, on a poker
// card, a playing card or a prize. The setters choose which parts show; the fades mark a cell as won or lost.
//
// Text formats: a prize is its short form (TextUtils::FormatPriceValue, decimals always written with ".") in the
// digit glyphs of the card's digit set between two frame glyphs; a number is its digits in glyphs; a letter or a
// free text is coloured text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"

namespace quibb {

class SingleWinItemParent : public Node {
public:
    explicit SingleWinItemParent(std::string name) : Node(std::move(name)) {}

    static constexpr Color fullWhite{1, 1, 1, 1};
    static constexpr Color halfWhite{1, 1, 1, 0.5f};
    static constexpr Color fullDarker{0.5f, 0.5f, 0.5f, 1};
    // The step between two highlighted cells, and the time of every colour change of a cell.
    static constexpr float delayMulTime = 0.625f;
    static constexpr float animFadeTime = 0.15f;

    // The glyph of each character of a prize text; nullopt for a character the glyph set lacks.
    static std::optional<std::string_view> SpriteIndexString(char c);
    // The glyph of a decimal digit.
    static std::string_view DigitToSprite(int digit);
    // "<sprite index=10 tint>" + the glyphs of the short prize + "<sprite index=10 tint>".
    static std::string PrizeText(uint64_t prize);
    // The digits of a number in glyphs, most significant first (0 is one digit).
    static std::string NumberText(uint64_t number);
    // "<color=#5F7484>" + text + "</color>".
    static std::string FreeText(std::string_view text);

    virtual void DisableAll();
    virtual void EnableAll();
    virtual void FadeOut() = 0;
    virtual void FadeReset() = 0;
    virtual void FadeIn(float delayMul) = 0;
    virtual void FadeInWhite(float delayMul) = 0;

    Label* valueText = nullptr;
    Label* winText = nullptr;

    // What the cell shows now, for the layouts' callers and tests: the prize (when its text shows) and the value.
    std::optional<uint64_t> shownPrize;
    std::string shownValue;
    // Set by FadeIn and cleared by FadeReset / FadeOut: the cell is highlighted as a win.
    bool highlighted = false;
    bool dimmed = false;

protected:
    void SetWinValue(uint64_t prize);
    void SetValueNumber(uint64_t number);
    void SetValueText(std::string_view text);
    // The highlight's pulse: StartPulse remembers the node and the scale it rests at (ending a pulse already
    // running first), StopPulse puts that node back at that scale; without a pulse it changes nothing.
    void StartPulse(Node& target, float delay);
    void StopPulse();
    // Tints a part after the delay over animFadeTime; the first tint of a FadeIn plays the highlight sound.
    void TintAfter(Graphic& part, Color to, float delay, bool sound);
    void TintAfter(SpriteRenderer& part, Color to, float delay, bool sound);
    void PlayHighlightOnce();
    bool soundPlayed_ = false;

private:
    Node* pulseTarget_ = nullptr;
    Vec3 pulseRest_{1, 1, 1};
};

class SingleWinItem : public SingleWinItemParent {
public:
    explicit SingleWinItem(std::string name = "SingleWinItem");

    void SetWinAndSprite(uint64_t prize, const Sprite& sprite);
    SingleWinItem& SetSpriteOnly(const Sprite& sprite);
    void SetWinAndValue(uint64_t prize, uint64_t number);
    void SetWinAndValue(uint64_t prize, char letter);
    void SetWinAndValue(uint64_t prize, std::string_view text);
    void SetWinOnly(uint64_t prize);
    void SetValueOnly(uint64_t number);
    void SetValueOnly(char letter);
    void SetValueOnly(std::string_view text);
    void SetWinSprite(const Sprite& sprite);

    void DisableAll() override;
    void EnableAll() override;
    void FadeOut() override;
    void FadeReset() override;
    void FadeIn(float delayMul) override;
    void FadeInWhite(float delayMul) override;

    // The name of the symbol shown (the art name), empty when the symbol is hidden.
    std::string ShownSymbol() const;

    SpriteRenderer* winSprite = nullptr;
    bool spriteOnly = false;

private:
    void ShowParts(bool sprite, bool value, bool prize);
    void Fade(bool white, float delayMul);
};

class SingleWinItemPoker : public SingleWinItemParent {
public:
    explicit SingleWinItemPoker(std::string name = "SingleWinItemPoker");

    void SetWinOnly(uint64_t prize);
    void SetCardSymbol(int rank);

    void DisableAll() override;
    void EnableAll() override;
    void FadeOut() override;
    void FadeReset() override;
    void FadeIn(float delayMul) override;
    void FadeInWhite(float /*delayMul*/) override {}

    bool leftPokerCard = false;
    SpriteRenderer* pokerCardLeft = nullptr;
    SpriteRenderer* pokerCardRight = nullptr;
    Node* pokerCardSymbolTypeTransform = nullptr;
    SpriteRenderer* pokerCardSymbol = nullptr;
    SpriteRenderer* pokerCardType = nullptr;
    std::vector<Sprite> pokerTypeSprites;
    std::vector<Sprite> pokerSymbolSprites;

    // The rank shown, -1 when the cell shows a prize.
    int shownRank = -1;

private:
    std::vector<SpriteRenderer*> CardParts() const;
};

}  // namespace quibb
