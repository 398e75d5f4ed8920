#pragma once
// Easing curves: each maps the elapsed fraction of a tween (0..1) to the fraction of its change (0 at 0 and 1 at 1
// exactly; Back and Bounce may leave 0..1 in between). The standard Penner formulas; Back overshoots by 1.70158.
#include <cstdint>

namespace quibb {

enum class Ease : uint8_t {
    Linear,
    InOutSine,
    OutBack,
    InBack,
    InOutBack,
    InCubic,
    OutQuad,
    OutQuart,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace quibb
