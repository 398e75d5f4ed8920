/*
 * Fills a text draw item from the label's settings, turning sizes in rect units into pixels by the
 * vertical scale.
 */
#include "platform/engine/Label.h"

#include "platform/engine/DrawList.h"

namespace quibb {

Label::Label(std::string name, std::string text) : Graphic(std::move(name)), text_(std::move(text)) {
    SetRaycastTarget(false);
}

bool Label::BuildDrawItem(DrawItem& item, quibb::Rect&, const DrawContext& ctx) const {
    if (text_.empty() && !caret_) return false;
    const float a = Mathf::Clamp01(Color().a * ctx.alpha);
    if (!(a > 0) && !ctx.preparing) return false;
    item.kind = DrawKind::Text;
    item.color = Color().WithAlpha(a);
    item.material = SharedMaterial().get();
    // The item borrows the label's strings instead of copying them, so the label must outlive it.
    item.text = &text_;
    item.fontSize = fontSize_ * ctx.pixelsPerUnit.y;
    item.minFontSize = minFontSize_ * ctx.pixelsPerUnit.y;
    item.bold = bold_;
    item.richText = richText_;
    item.wordWrap = wordWrap_;
    item.alignment = alignment_;
    item.overflow = overflow_;
    item.outlineWidth = outlineWidth_ * ctx.pixelsPerUnit.y;
    // The outline fades with the text: an outline alpha of 1 with colour and context alphas of 0.5
    // gives 0.25.
    item.outlineColor = outlineColor_.WithAlpha(Mathf::Clamp01(outlineColor_.a * Color().a * ctx.alpha));
    item.caret = caret_;
    item.spriteAsset = &spriteAsset_;
    return true;
}

}  // namespace quibb
