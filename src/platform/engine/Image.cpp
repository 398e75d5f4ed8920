/*
 * Builds the draw item for an image and decides whether a point hits it by the sprite's alpha.
 * Both paths start from the same member state and use the same border shrinking and aspect
 * fitting, so a hit is looked up in the geometry that is drawn. The hit test runs the mapping
 * backwards, from a point in the rect to a sprite pixel; the fill amount plays no part in it.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawList.h"
#include "platform/engine/SpriteAlphaSource.h"

namespace quibb {

namespace {

// Borders (in local units) shrink together when they do not fit the size, as a sliced image draws them.
void FitBorders(float size, float& b0, float& b1) {
    // A size of 30 with borders 20 and 40 gives a factor of 0.5, so they become 10 and 20 and meet
    // exactly. A negative size counts as 0, and the test for a positive sum keeps the division
    // from a zero divisor.
    const float sum = b0 + b1;
    if (sum > size && sum > 0) {
        const float f = std::max(0.0f, size) / sum;
        b0 *= f;
        b1 *= f;
    }
}

// Sprite pixel (from the sprite's low edge) under local offset `local` along one axis of a sliced image.
float MapSliced(float local, float size, float spriteSize, float b0, float b1, float unitsPerPixel) {
    // Borders arrive in sprite pixels and are scaled to local units; only the scaled copies
    // shrink, so a squeezed border still maps onto its full pixel width. With size 100, a 30 pixel
    // sprite, borders of 10 and a scale of 1, local 50 lies 40 into the 80 wide middle and maps to
    // 10 + 0.5 * 10 = 15.
    float l0 = b0 * unitsPerPixel, l1 = b1 * unitsPerPixel;
    FitBorders(size, l0, l1);
    if (local < l0) return l0 > 0 ? local / l0 * b0 : 0;
    if (local > size - l1) return l1 > 0 ? spriteSize - (size - local) / l1 * b1 : spriteSize;
    const float mid = size - l0 - l1;
    return mid > 0 ? b0 + (local - l0) / mid * (spriteSize - b0 - b1) : b0;
}

}  // namespace

Image::Image(std::string name) : Graphic(std::move(name)) {}

// NaN becomes 0 here because it would fail both range tests in BuildDrawItem and end up in the
// rect's size.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0 : Mathf::Clamp01(amount);
}

quibb::Rect Image::AspectRect(const quibb::Rect& r) const {
    // Without a sprite or with an empty side there is no ratio to keep, so the rect comes back
    // unchanged and nothing is divided by zero.
    if (!sprite_ || sprite_->rect.w <= 0 || sprite_->rect.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const Vec2 pivot = Rect().pivot;
    const float spriteRatio = static_cast<float>(sprite_->rect.w) / static_cast<float>(sprite_->rect.h);
    quibb::Rect out = r;
    // A sprite wider than the rect keeps the full width and gives up height. A 200 x 100 sprite in
    // a 100 x 100 rect becomes 100 x 50, and a pivot y of 0.5 moves it up by 25.
    if (spriteRatio > r.w / r.h) {
        out.h = r.w / spriteRatio;
        out.y += (r.h - out.h) * pivot.y;
    } else {
        out.w = r.h * spriteRatio;
        out.x += (r.w - out.w) * pivot.x;
    }
    return out;
}

bool Image::IsRaycastLocationValid(Vec2 p, const quibb::Rect& rect, const DrawContext& ctx,
                                   const SpriteAlphaSource* alphaSource) const {
    if (alphaHitThreshold_ <= 0 || !sprite_ || !alphaSource) return true;
    // No alpha lookup is made for a threshold above 1: the image simply takes no hits.
    if (alphaHitThreshold_ > 1) return false;
    const Sprite& s = *sprite_;
    if (s.rect.w <= 0 || s.rect.h <= 0) return true;
    const float sw = static_cast<float>(s.rect.w), sh = static_cast<float>(s.rect.h);
    float sx = 0, sy = 0;
    if (type_ == ImageType::Sliced && !s.border.IsZero()) {
        // Local units per sprite pixel: 100 reference pixels over a sprite's 200 gives 0.5, so a
        // 20 pixel border covers 10 units. BuildDrawItem must use the same factor or hits drift
        // from the drawn slices.
        const float k = ctx.referencePixelsPerUnit / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100);
        sx = MapSliced(p.x - rect.x, rect.w, sw, s.border.left, s.border.right, k);
        sy = MapSliced(p.y - rect.y, rect.h, sh, s.border.bottom, s.border.top, k);
    } else {
        const quibb::Rect r = preserveAspect_ ? AspectRect(rect) : rect;
        // The bands left free by the kept proportions are not part of the image, so points there
        // miss.
        if (r.w <= 0 || r.h <= 0 || !r.Contains(p)) return false;
        sx = (p.x - r.x) / r.w * sw;
        sy = (p.y - r.y) / r.h * sh;
    }
    // A point on the far edge maps to the sprite's full width, one past its last pixel, hence the
    // clamp.
    const int ix = std::clamp(static_cast<int>(std::floor(sx)), 0, s.rect.w - 1);
    const int iy = std::clamp(static_cast<int>(std::floor(sy)), 0, s.rect.h - 1);
    // Texture rows run from the top; sy counts from the sprite's bottom.
    const std::optional<float> a = alphaSource->AlphaAt(s.texture, s.rect.x + ix, s.rect.y + (s.rect.h - 1 - iy));
    // A pixel for which the source has no alpha counts as a hit.
    return !a || *a >= alphaHitThreshold_;
}

// Returns false when there is nothing to draw. The rect is in and out: kept proportions and
// straight fills shrink it for the caller.
bool Image::BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const {
    const float a = Mathf::Clamp01(Color().a * ctx.alpha);
    // Written as a negated comparison so that a NaN alpha is rejected too. A preparing pass still
    // gets the item of a transparent image.
    if (!(a > 0) && !ctx.preparing) return false;
    item.color = Color().WithAlpha(a);
    item.material = SharedMaterial().get();
    if (!sprite_) {
        item.kind = DrawKind::Panel;
        return true;
    }
    const Sprite& s = *sprite_;
    // Points into this image's own sprite, so the item must not be used after the sprite is
    // replaced or cleared.
    item.sprite = &s;
    item.source = {static_cast<float>(s.rect.x), static_cast<float>(s.rect.y), static_cast<float>(s.rect.w),
                   static_cast<float>(s.rect.h)};
    if (type_ == ImageType::Sliced && !s.border.IsZero()) {
        item.kind = DrawKind::NineSlice;
        const float k = ctx.referencePixelsPerUnit / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100);
        SpriteBorder b{s.border.left * k * ctx.pixelsPerUnit.x, s.border.bottom * k * ctx.pixelsPerUnit.y,
                       s.border.right * k * ctx.pixelsPerUnit.x, s.border.top * k * ctx.pixelsPerUnit.y};
        // The borders are already in screen pixels, so the rect's size is scaled the same way
        // before they are fitted.
        FitBorders(rect.w * ctx.pixelsPerUnit.x, b.left, b.right);
        FitBorders(rect.h * ctx.pixelsPerUnit.y, b.bottom, b.top);
        item.sliceBorder = b;
        return true;
    }
    item.kind = DrawKind::Image;
    if (preserveAspect_) rect = AspectRect(rect);
    if (type_ != ImageType::Filled || fillAmount_ >= 1) return true;
    if (fillAmount_ <= 0) return false;
    const float f = fillAmount_;
    switch (fillMethod_) {
        case quibb::FillMethod::Horizontal:
            if (fillOrigin_ == 1) {  // from the right
                // Both offsets need the full widths, so they come before the scaling below. At f =
                // 0.25 a rect 100 wide moves by 75 and keeps 25, while a source 40 wide moves by
                // 30 and keeps 10.
                rect.x += rect.w * (1 - f);
                item.source.x += item.source.w * (1 - f);
            }
            rect.w *= f;
            item.source.w *= f;
            break;
        case quibb::FillMethod::Vertical:
            // The rect's y grows upwards but source rows run down, so exactly one of the two
            // moves: filling from the bottom skips the upper source rows instead of shifting the
            // rect.
            if (fillOrigin_ == 1)  // from the top: the texture's first rows
                rect.y += rect.h * (1 - f);
            else
                item.source.y += item.source.h * (1 - f);
            rect.h *= f;
            item.source.h *= f;
            break;
        // Radial fills leave rect and source whole and pass their parameters on in the item.
        default:
            item.radialFill = true;
            item.fillMethod = fillMethod_;
            item.fillAmount = f;
            item.fillOrigin = fillOrigin_;
            item.fillClockwise = fillClockwise_;
            break;
    }
    return true;
}

}  // namespace quibb
