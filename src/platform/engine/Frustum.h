#pragma once
// The six planes of a camera's view volume, taken at one moment; tests whether a box can be seen.
#include <array>

#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace quibb {

// A plane n . p + d = 0; points with n . p + d >= 0 are on its inner side.
struct Plane {
    Vec3 normal{0, 0, 1};
    float distance = 0;
    float SignedDistance(Vec3 p) const { return normal.Dot(p) + distance; }
};

class Frustum {
public:
    // Left, right, bottom, top, near, far; each normal points into the volume.
    std::array<Plane, 6> planes{};

    // False only when the box lies wholly outside one of the planes (the usual conservative test).
    bool Intersects(const Bounds& box) const;
};

}  // namespace quibb
