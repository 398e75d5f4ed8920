/*
 * Holds the renderers' shared behaviour: the trait that marks them, a private material on demand
 * and a world box.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <limits>

namespace quibb {

Renderer::Renderer(std::string name) : Node(std::move(name)) {
    AddTrait(TraitRenderer);
}

// The first call swaps the shared material for a copy, or a default one if none is set, so changes
// don't reach its other users. SetSharedMaterial clears the flag, and the next call copies again.
Material& Renderer::GetMaterial() {
    if (!ownMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *material_;
}

quibb::Bounds Renderer::GetBounds() const {
    const quibb::Rect r = LocalRect();
    const Matrix4x4 m = LocalToWorldMatrix();
    const float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (Vec3 c : {Vec3{r.x, r.y}, Vec3{r.x + r.w, r.y}, Vec3{r.x, r.y + r.h}, Vec3{r.x + r.w, r.y + r.h}}) {
        const Vec3 p = m.MultiplyPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return quibb::Bounds::FromMinMax(lo, hi);
}

}  // namespace quibb
