#pragma once
// Scales a root canvas to the screen: the canvas is laid out in reference units (a 1080 x 1920 portrait screen by
// default) and drawn at ScaleFactor screen pixels per unit. The factor blends, on a logarithmic scale, between
// fitting the reference width (match 0) and the reference height (match 1), so a window of another shape keeps
// the matched side and grows or shrinks the other.
#include "platform/engine/Math.h"

namespace quibb {

class CanvasScaler {
public:
    Vec2 referenceResolution{1080, 1920};
    // 0: match the width, 1: match the height; values between blend the two.
    float matchWidthOrHeight = 0;
    // Sprite pixels per canvas unit at a sprite's pixels-per-unit of this value (nine-slice borders use it).
    float referencePixelsPerUnit = 100;

    // Screen pixels per reference unit for a screen of this size; 1 when either size is not positive.
    float ScaleFactor(Vec2 screenSize) const;

    bool operator==(const CanvasScaler&) const = default;
};

}  // namespace quibb
