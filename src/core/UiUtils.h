#pragma once
// Button binding, alpha and colour setters, layout setters, world-to-canvas offsets and the translation lookup.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace quibb {

class Button;
class Graphic;
class Node;
class SpriteRenderer;

class UiUtils {
public:
    // Replaces every click listener of the button with one that runs the action (none when the action is empty).
    // A button drawn by a sprite image only takes taps where the sprite's alpha is at least 0.7.
    static void OnClick(Button& button, std::function<void()> action);
    // Sets the graphic's alpha (clamped to 0..1) when it differs, keeping the colour.
    static void SetAlpha(Graphic& graphic, float value);
    static void SetColor(SpriteRenderer& renderer, Color color);
};

class RectTransformUtils {
public:
    static void SetAnchoredPositionY(Node& node, float y);
    static Node& SetWorldPositionX(Node& node, float x);
    static void SetLocalScale(Node& node, float scale);
};

class CanvasUtils {
public:
    // The offset on the main canvas of a world point from the camera's centre.
    static Vec2 WorldToCanvas(Vec3 world);
};

class Localized {
public:
    static std::string GetCached(std::string_view key);
    // Texts are translated on demand; there is nothing to reload.
    static void Reload() {}
};

}  // namespace quibb
