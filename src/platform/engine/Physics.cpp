#include "platform/engine/Physics.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/PlaneCollider.h"

namespace quibb {

namespace {
// Colliders of a scene being built but not yet handed to the engine are not hit.
bool InEngineScene(const Node& n, Engine& engine) {
    const Node* top = &n;
    while (top->Parent()) top = top->Parent();
    return top == &engine.SceneRoot() || top == &engine.PersistentRoot();
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    Engine* engine = Engine::TryGet();
    const float dirLength = ray.direction.Length();
    if (!engine || !(dirLength > 0) || !(maxDistance >= 0)) return false;
    const Vec3 dir = ray.direction / dirLength;
    bool found = false;
    float best = maxDistance;
    for (PlaneCollider* c : PlaneCollider::All()) {
        if (!c->Enabled() || c->IsDestroyed() || !c->ActiveInHierarchy()) continue;
        if (!(layerMask & LayerMask(c->Layer())) || !InEngineScene(*c, *engine)) continue;
        const Matrix4x4 toWorld = c->LocalToWorldMatrix();
        Matrix4x4 toLocal;
        if (!toWorld.TryInverse(toLocal)) continue;  // squashed flat: nothing to hit
        const Vec3 o = toLocal.MultiplyPoint(ray.origin);
        const Vec3 d = toLocal.MultiplyVector(dir);
        if (std::fabs(d.z) < 1e-12f) continue;  // parallel to the plane
        const float t = -o.z / d.z;
        if (t < 0) continue;
        const Vec3 p = o + d * t;
        const float h = PlaneCollider::Size / 2;
        if (std::fabs(p.x) > h || std::fabs(p.y) > h) continue;
        const Vec3 world = toWorld.MultiplyPoint({p.x, p.y, 0});
        const float distance = (world - ray.origin).Length();
        if (distance > best || (found && distance == best)) continue;
        found = true;
        best = distance;
        hit.point = world;
        hit.distance = distance;
        hit.textureCoord = {Mathf::Clamp01((p.x + h) / PlaneCollider::Size),
                            Mathf::Clamp01((p.y + h) / PlaneCollider::Size)};
        // The local z axis maps to the plane's normal through the inverse transpose; face it towards the ray.
        Vec3 n{toLocal.m[2][0], toLocal.m[2][1], toLocal.m[2][2]};
        n = n.Normalized();
        if (n.Dot(dir) > 0) n = -n;
        hit.normal = n;
        hit.collider = c;
    }
    return found;
}

}  // namespace quibb
