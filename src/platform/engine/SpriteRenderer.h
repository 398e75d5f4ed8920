#pragma once
// A sprite in world space: drawn at the node's transform, placed by the sprite's pivot, at the sprite's own size
// (pixels / pixels-per-unit) or, when sliced, at Size() world units with the nine-slice border kept. Its material
// travels with it to the renderer (a card's foreground is drawn through its scratch mask that way).
#include <cstdint>
#include <optional>

#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace quibb {

enum class SpriteDrawMode : uint8_t { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string name = "SpriteRenderer");

    const Sprite* GetSprite() const { return sprite_ ? &*sprite_ : nullptr; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    void ClearSprite() { sprite_.reset(); }

    quibb::Color Color() const { return color_; }
    void SetColor(quibb::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }

    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    // World units at scale 1: the sprite's own size when Simple, the set size when Sliced.
    Vec2 Size() const;
    void SetSize(Vec2 size) { size_ = size; }

    quibb::Rect LocalRect() const override;
    bool BuildDrawItem(DrawItem& item, const DrawContext& ctx) const override;

private:
    std::optional<Sprite> sprite_;
    quibb::Color color_ = quibb::Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace quibb
