/*
 * Turns the held sprite, tint and draw mode into a local rectangle and a draw item; without a
 * sprite there is neither.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/DrawList.h"

namespace quibb {

SpriteRenderer::SpriteRenderer(std::string name) : Renderer(std::move(name)) {}

Vec2 SpriteRenderer::Size() const {
    // With no sprite to measure, Simple mode falls back to the set size too.
    if (drawMode_ == SpriteDrawMode::Sliced || !sprite_) return size_;
    return sprite_->WorldSize();
}

quibb::Rect SpriteRenderer::LocalRect() const {
    if (!sprite_) return {};
    const Vec2 s = Size();
    // Puts the pivot on the local origin: size 2 by 4 with pivot (0.5, 0.5) gives {-1, -2, 2, 4}.
    return {-sprite_->pivot.x * s.x, -sprite_->pivot.y * s.y, s.x, s.y};
}

bool SpriteRenderer::BuildDrawItem(DrawItem& item, const DrawContext& ctx) const {
    if (!sprite_) return false;
    const float a = Mathf::Clamp01(color_.a * ctx.alpha);
    // While preparing, even a fully transparent sprite yields an item.
    if (!(a > 0) && !ctx.preparing) return false;
    const Sprite& s = *sprite_;
    item.kind = DrawKind::WorldSprite;
    item.color = color_.WithAlpha(a);
    // Points into this renderer, so the item must not outlive the held sprite.
    item.sprite = &s;
    item.material = SharedMaterial().get();
    item.source = {static_cast<float>(s.rect.x), static_cast<float>(s.rect.y), static_cast<float>(s.rect.w),
                   static_cast<float>(s.rect.h)};
    item.flipX = flipX_;
    item.flipY = flipY_;
    if (drawMode_ == SpriteDrawMode::Sliced && !s.border.IsZero() && s.pixelsPerUnit > 0) {
        // Rescales the border: 10 at 100 pixels per unit becomes 5 when the context has 50.
        const float kx = ctx.pixelsPerUnit.x / s.pixelsPerUnit, ky = ctx.pixelsPerUnit.y / s.pixelsPerUnit;
        item.sliceBorder = {s.border.left * kx, s.border.bottom * ky, s.border.right * kx, s.border.top * ky};
    }
    return true;
}

}  // namespace quibb
