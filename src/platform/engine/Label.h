#pragma once
// A text label: a rich-text string (the text layer parses the markup when it lays the text out), font size, bold,
// colour, alignment in the rect, an outline, and what happens to text that does not fit. Labels take no UI rays
// unless asked to (SetRaycastTarget), so text never swallows a tap meant for what lies below.
//
// Best fit (a smallest size below the font size): text that does not fit the rect on one line at the font size is
// set smaller, down to the smallest size, on one line; when it does not fit on one line even then and word wrap is
// on, it is wrapped at the largest size, from the font size down to the smallest, at which its lines fit the rect.
// What still does not fit at the smallest size is left to the overflow rule.
#include <cstdint>
#include <string>

#include "platform/engine/Graphic.h"

namespace quibb {

enum class TextAlignment : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Text that does not fit the rect: drawn past it, cut at the rect, cut with an ellipsis, or shrunk to fit.
enum class TextOverflow : uint8_t { Overflow, Truncate, Ellipsis, Shrink };

class Label : public Graphic {
public:
    explicit Label(std::string name = "Label", std::string text = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In the rect's units (reference units under a canvas).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool Bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float w) { outlineWidth_ = w; }
    quibb::Color OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(quibb::Color c) { outlineColor_ = c; }
    TextOverflow Overflow() const { return overflow_; }
    void SetOverflow(TextOverflow o) { overflow_ = o; }
    // The smallest size best fit may set the text at, in the rect's units; 0 (the default) or a size not below the
    // font size switches best fit off.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) { minFontSize_ = size; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    // Off: the string is shown as it stands, markup and all (what a player types is never parsed).
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    // The sprite asset of sprite tags that name none; empty for the default asset.
    const std::string& SpriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::string asset) { spriteAsset_ = std::move(asset); }

    // Set by a text input while it has the focus: the caret shows after the text, also when it is empty.
    bool CaretVisible() const { return caret_; }
    void SetCaretVisible(bool on) { caret_ = on; }

    bool BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const override;

private:
    std::string text_;
    float fontSize_ = 40;
    float minFontSize_ = 0;
    bool bold_ = false;
    TextAlignment alignment_ = TextAlignment::Center;
    float outlineWidth_ = 0;
    quibb::Color outlineColor_ = quibb::Color::Black();
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool wordWrap_ = true;
    bool richText_ = true;
    std::string spriteAsset_;
    bool caret_ = false;
};

}  // namespace quibb
