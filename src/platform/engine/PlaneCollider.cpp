/*
 * Keeps the list of living plane colliders, which the constructor and destructor maintain, and
 * computes a collider's world box.
 */
#include "platform/engine/PlaneCollider.h"

#include <algorithm>
#include <limits>

namespace quibb {

namespace {
std::vector<PlaneCollider*>& Registry() {
    // Built on first use, so it is ready even for a collider constructed during static
    // initialisation.
    static std::vector<PlaneCollider*> all;
    return all;
}
}  // namespace

const std::vector<PlaneCollider*>& PlaneCollider::All() {
    return Registry();
}

PlaneCollider::PlaneCollider(std::string name) : Node(std::move(name)) {
    Registry().push_back(this);
}

PlaneCollider::~PlaneCollider() {
    // Shifts the later entries, so a collider must not be destroyed while a loop runs over All().
    std::erase(Registry(), this);
}

quibb::Bounds PlaneCollider::GetBounds() const {
    const Matrix4x4 m = LocalToWorldMatrix();
    const float h = Size / 2;
    const float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (Vec3 c : {Vec3{-h, -h}, Vec3{h, -h}, Vec3{-h, h}, Vec3{h, h}}) {
        const Vec3 p = m.MultiplyPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return quibb::Bounds::FromMinMax(lo, hi);
}

}  // namespace quibb
