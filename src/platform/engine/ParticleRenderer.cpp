/*
 * Turns the live particles of the emitter on the same node into a bounding box and a draw item.
 * Both methods look the emitter up on each call and give an empty rect or false when it is missing
 * or has no particles.
 */
#include "platform/engine/ParticleRenderer.h"

#include <algorithm>
#include <limits>

#include "platform/engine/DrawList.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/ParticleEmitter.h"

namespace quibb {

ParticleRenderer::ParticleRenderer(std::string name) : Renderer(std::move(name)) {}

const ParticleEmitter* ParticleRenderer::Emitter() const {
    return GetComponent<ParticleEmitter>();
}

quibb::Rect ParticleRenderer::LocalRect() const {
    const ParticleEmitter* e = Emitter();
    if (!e || e->Particles().empty()) return {};
    // World-space particles are brought into the node's units; a node squashed flat draws nothing.
    const bool world = e->UsesWorldSpace();
    Matrix4x4 worldToLocal;
    if (world && !LocalToWorldMatrix().TryInverse(worldToLocal)) return {};
    // The box starts inside out, so the first particle sets all four edges wherever it lies.
    const float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (const Particle& p : e->Particles()) {
        const Vec3 q = world ? worldToLocal.MultiplyPoint(p.position) : p.position;
        const float r = std::max(p.size, 0.0f) / 2;
        x0 = std::min(x0, q.x - r);
        y0 = std::min(y0, q.y - r);
        x1 = std::max(x1, q.x + r);
        y1 = std::max(y1, q.y + r);
    }
    // A lone particle of size 0 leaves x1 equal to x0 and gives an empty rect.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ParticleRenderer::BuildDrawItem(DrawItem& item, const DrawContext& ctx) const {
    const ParticleEmitter* e = Emitter();
    if (!e || e->Particles().empty()) return false;
    const float a = Mathf::Clamp01(ctx.alpha);
    // While preparing, a fully faded system still yields its item.
    if (!(a > 0) && !ctx.preparing) return false;
    item.kind = DrawKind::Particles;
    item.color = Color::White().WithAlpha(a);
    item.material = SharedMaterial().get();
    return true;
}

}  // namespace quibb
