#pragma once
// Ray casts against the plane colliders of the current engine's scene (enabled colliders on active nodes).
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace quibb {

class PlaneCollider;

struct RaycastHit {
    Vec3 point{};
    // The plane's normal on the side the ray came from.
    Vec3 normal{};
    float distance = 0;
    // See PlaneCollider: u along local x, v along local y, 0..1 across the plane.
    Vec2 textureCoord{};
    PlaneCollider* collider = nullptr;
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t LayerMask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    // The nearest hit within maxDistance on a collider whose node's layer is in layerMask. The ray's direction
    // need not be of unit length.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit);
};

}  // namespace quibb
