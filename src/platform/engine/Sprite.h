#pragma once
// A sprite: a named region of a texture with a pivot, a pixels-per-unit scale and a nine-slice border. Textures
// are referenced by name; the backend loads them. Sprites are plain values, copied freely.
#include <string>

#include "platform/engine/Math.h"

namespace quibb {

// Nine-slice border, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    // The sprite's own name (the game finds some sprites by it).
    std::string name;
    // The texture it comes from.
    std::string texture;
    // Region of the texture in pixels, origin at the texture's top left (the row order of image files).
    IntRect rect{};
    // Normalised in the rect, from its bottom left: (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    // Sprite pixels per world unit.
    float pixelsPerUnit = 100;
    SpriteBorder border{};

    Vec2 PixelSize() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
    // Size in world units (0 x 0 when pixelsPerUnit is not positive).
    Vec2 WorldSize() const { return pixelsPerUnit > 0 ? PixelSize() / pixelsPerUnit : Vec2{}; }
    bool operator==(const Sprite&) const = default;
};

}  // namespace quibb
