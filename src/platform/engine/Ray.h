#pragma once
// A ray in world space: an origin and a unit direction.
#include "platform/engine/Math.h"

namespace quibb {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace quibb
