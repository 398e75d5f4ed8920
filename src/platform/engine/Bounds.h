#pragma once
// An axis-aligned box in world space (centre and half extents): renderer bounds for view tests.
#include <algorithm>

#include "platform/engine/Math.h"

namespace quibb {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const {
        const Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to hold p.
    void Encapsulate(Vec3 p) {
        Vec3 lo = Min(), hi = Max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace quibb
