#pragma once
// What a frame draws: one ordered list of plain items in screen pixels, bottom to top, covering the canvases and
// the world-space renderers together (sorted by sorting layer, then order, then tree order). The backend draws
// the items as they stand; it never walks the scene.
//
// Items point into the scene (the widget, its sprite, material and text) and stay valid until the scene changes,
// that is, until the next engine step.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Node;

enum class DrawKind : uint8_t {
    Panel,        // a solid, graded and/or rounded rectangle with an optional border (also an image without sprite)
    Image,        // a sprite, whole or filled
    NineSlice,    // a sliced sprite: corners kept, edges and centre stretched
    Text,         // a label
    WorldSprite,  // a sprite renderer, drawn with its material (a card's masked foreground, for one)
    Particles,    // a particle system (ParticleRenderer); the backend draws its emitter's particles
};

struct DrawItem {
    DrawKind kind = DrawKind::Panel;
    // The widget or renderer this item draws.
    const Node* node = nullptr;
    // Index into SortingLayers::Names(), and the order within the layer.
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Screen pixels, origin at the bottom left, before rotation.
    Rect rect{};
    // Degrees, counter-clockwise about the rect's centre.
    float rotation = 0;
    // Mirrored (a negative scale, a turn about the y axis past 90 degrees, or a sprite renderer's flip).
    bool flipX = false;
    bool flipY = false;
    // The fill, tint or text colour; its alpha includes the canvas groups' alpha. Kept in 0..1.
    Color color{};

    // Panel.
    bool gradient = false;
    Color gradientBottom{};
    float cornerRadius = 0;  // pixels
    float borderWidth = 0;   // pixels
    Color borderColor{0, 0, 0, 0};

    // Image, NineSlice, WorldSprite.
    const Sprite* sprite = nullptr;
    // The part of the sprite's texture to draw, texture pixels from its top left (the whole sprite rect unless a
    // horizontal or vertical fill cut it).
    Rect source{};
    // NineSlice: the border on screen, in pixels (the source border is sprite->border).
    SpriteBorder sliceBorder{};
    // Image with a radial fill: the renderer draws only the swept part.
    bool radialFill = false;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // The renderer's or graphic's material; nullptr for the default look.
    const Material* material = nullptr;

    // Text.
    const std::string* text = nullptr;
    float fontSize = 0;  // pixels
    // Best fit's smallest size (pixels); 0, or not below fontSize: no best fit.
    float minFontSize = 0;
    bool bold = false;
    bool richText = true;
    bool wordWrap = true;
    TextAlignment alignment = TextAlignment::Center;
    TextOverflow overflow = TextOverflow::Overflow;
    float outlineWidth = 0;  // pixels
    Color outlineColor{0, 0, 0, 0};
    // A focused text input's text: show the caret after the text.
    bool caret = false;
    // The sprite asset of the text's sprite tags that name none; null or empty for the default asset.
    const std::string* spriteAsset = nullptr;

    // The node's local units to screen pixels (the full transform behind rect and rotation; particles that
    // simulate in the node's space are placed with it).
    Matrix4x4 toScreen{};

    // Cut to this screen rect (a scroll view's viewport), when set.
    bool clipped = false;
    Rect clip{};
};

// What a widget needs to know to describe itself.
struct DrawContext {
    // Alpha from canvas groups (and a non-interactable control's dimming) to multiply into the colours.
    float alpha = 1;
    // Screen pixels per local unit along the node's x and y axes.
    Vec2 pixelsPerUnit{1, 1};
    // Local units per sprite pixel of a sprite with pixelsPerUnit 1 (a canvas's reference pixels per unit under a
    // canvas, 1 in world space).
    float referencePixelsPerUnit = 1;
    // The node's local units to screen pixels, and world units to screen pixels (the main camera).
    Matrix4x4 localToScreen{};
    Matrix4x4 worldToScreen{};
    // The item is built to be made ready, not drawn (UISystem::BuildPreparationList): a transparent one is built
    // too, as the fade that shows it has not begun.
    bool preparing = false;
};

class DrawList {
public:
    std::vector<DrawItem> items;

    void Clear() { items.clear(); }
    size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
};

}  // namespace quibb
