/*
 * Blends the width and height ratios into one canvas scale.
 */
#include "platform/engine/CanvasScaler.h"

#include <cmath>

namespace quibb {

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, giving factor 1, not 1.25.
    const float f = std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
    return std::isfinite(f) && f > 0 ? f : 1;
}

}  // namespace quibb
