/*
 * Fills a draw item from the panel's colours and its corner and border sizes, scaled from rect
 * units to pixels and faded by one shared opacity.
 */
#include "platform/engine/Panel.h"

#include <algorithm>

#include "platform/engine/DrawList.h"

namespace quibb {

Panel::Panel(std::string name) : Graphic(std::move(name)) {}

void Panel::SetGradient(quibb::Color top, quibb::Color bottom) {
    SetColor(top);
    gradientBottom_ = bottom;
    gradient_ = true;
}

bool Panel::BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const {
    const float opacity = Mathf::Clamp01(Color().a * ctx.alpha);
    if (!(opacity > 0) && !ctx.preparing) return false;
    const float scale = std::min(ctx.pixelsPerUnit.x, ctx.pixelsPerUnit.y);
    item.kind = DrawKind::Panel;
    item.color = Color().WithAlpha(opacity);
    item.material = SharedMaterial().get();
    item.gradient = gradient_;
    item.gradientBottom = gradientBottom_.WithAlpha(Mathf::Clamp01(gradientBottom_.a * opacity));
    const float halfSide = 0.5f * std::min(rect.w * ctx.pixelsPerUnit.x, rect.h * ctx.pixelsPerUnit.y);
    // A 100 x 40 rect at 2 pixels per unit caps a radius of 30 (60 pixels) at 40; the inner max
    // keeps std::clamp's bounds in order for a negative size.
    item.cornerRadius = std::clamp(cornerRadius_ * scale, 0.0f, std::max(0.0f, halfSide));
    item.borderWidth = std::max(0.0f, borderWidth_ * scale);
    item.borderColor = borderColor_.WithAlpha(Mathf::Clamp01(borderColor_.a * opacity));
    return true;
}

}  // namespace quibb
