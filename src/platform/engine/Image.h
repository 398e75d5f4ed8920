#pragma once
// A UI image: a sprite drawn whole (Simple), as nine slices (Sliced) or partly (Filled, by fillAmount from an
// origin), tinted by the colour. Without a sprite it is a plain rectangle of its colour. With an alpha hit-test
// threshold above 0, UI rays hit it only where the sprite's pixel alpha reaches the threshold.
#include <cstdint>
#include <optional>

#include "platform/engine/Graphic.h"
#include "platform/engine/Sprite.h"

namespace quibb {

enum class ImageType : uint8_t { Simple, Sliced, Filled };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left,
// 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top,
// 3 left.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    explicit Image(std::string name = "Image");

    const Sprite* GetSprite() const { return sprite_ ? &*sprite_ : nullptr; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    void ClearSprite() { sprite_.reset(); }

    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    quibb::FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(quibb::FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    // Kept in 0..1.
    void SetFillAmount(float amount);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    // Simple and filled images keep the sprite's proportions inside the rect, placed by the pivot.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaHitThreshold_ = t; }

    bool IsRaycastLocationValid(Vec2 p, const quibb::Rect& rect, const DrawContext& ctx,
                                const SpriteAlphaSource* alphaSource) const override;
    bool BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const override;

private:
    // The part of rect the sprite covers when its proportions are kept.
    quibb::Rect AspectRect(const quibb::Rect& rect) const;

    std::optional<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    quibb::FillMethod fillMethod_ = quibb::FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float alphaHitThreshold_ = 0;
};

}  // namespace quibb
