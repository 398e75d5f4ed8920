/*
 * Computes tween easing as pure functions of the elapsed fraction. EaseValue settles both ends
 * first, then picks a formula that can assume t lies strictly between 0 and 1.
 */
#include "platform/engine/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace quibb {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Each later arc is shifted to its own low point and raised so that it meets its
        // neighbours at 1: at t = 1 / d this one gives 0.25 + 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// A NaN t fails the first comparison and gives 0.
float EaseValue(Ease ease, float t) {
    // The ends are exact, so a finished tween sits exactly on its end value whatever the curve.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return -(std::cos(Mathf::Pi * t) - 1) / 2;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::InOutBack: {
            const float u = 2 * t;
            // Both halves reach 0.5 at u = 1, so the curve has no jump there.
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutQuart: {
            const float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // The first half is the bounce mirrored, the second the bounce itself, each at half
            // height.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace quibb
