#include "platform/engine/Frustum.h"

#include <cmath>

namespace quibb {

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // Distance of the box corner furthest along the normal.
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (p.SignedDistance(box.center) + reach < 0) return false;
    }
    return true;
}

}  // namespace quibb
