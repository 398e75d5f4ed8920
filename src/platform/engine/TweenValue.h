#pragma once
// The value a tween interpolates, as four floats, and the conversions from and to the value types tweens drive
// (float, Vec2, Vec3, Color). Unused components stay zero.
#include <type_traits>

#include "platform/engine/Math.h"

namespace quibb {

struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr TweenValue operator+(TweenValue o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr TweenValue operator-(TweenValue o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr TweenValue operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const TweenValue&) const = default;

    static constexpr TweenValue Of(float v) { return {v, 0, 0, 0}; }
    static constexpr TweenValue Of(Vec2 v) { return {v.x, v.y, 0, 0}; }
    static constexpr TweenValue Of(Vec3 v) { return {v.x, v.y, v.z, 0}; }
    static constexpr TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }

    template <class T>
    constexpr T As() const {
        if constexpr (std::is_same_v<T, float>)
            return x;
        else if constexpr (std::is_same_v<T, Vec2>)
            return Vec2{x, y};
        else if constexpr (std::is_same_v<T, Vec3>)
            return Vec3{x, y, z};
        else
            return Color{x, y, z, w};
    }
};

// The value types the generic tween accepts.
template <class T>
concept TweenableValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

}  // namespace quibb
