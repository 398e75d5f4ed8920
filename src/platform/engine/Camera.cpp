/*
 * Maps between world units and screen pixels for an orthographic view that never turns. The
 * mappings and the view volume all start from PixelRect, worked out from the screen's size on each
 * call, so a resize needs no update here. The setters for size, clip planes and viewport keep the
 * old value when given an unusable one.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"

namespace quibb {

void Camera::SetPosition(Vec3 p) {
    Node::Assign(position_, p);
}

// The size is a divisor in the pixel scale, so zero, negative, infinite and NaN values are
// ignored.
void Camera::SetOrthographicSize(float size) {
    if (std::isfinite(size) && size > 1e-6f) Node::Assign(orthographicSize_, size);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || farPlane <= nearPlane) return;
    Node::Assign(near_, nearPlane);
    Node::Assign(far_, farPlane);
}

void Camera::SetViewport(Rect r) {
    // Like any camera viewport, cut to the screen.
    const float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    // Edges are clamped, not the width: x -0.1 with w 0.5 becomes x 0 with w 0.4.
    const float x1 = Mathf::Clamp01(r.x + r.w), y1 = Mathf::Clamp01(r.y + r.h);
    if (!(x1 >= x0) || !(y1 >= y0)) return;  // also NaN
    Node::Assign(viewport_, Rect{x0, y0, x1 - x0, y1 - y0});
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(screen_->Width()), h = static_cast<float>(screen_->Height());
    // An empty viewport still maps points: keep one pixel.
    return {viewport_.x * w, viewport_.y * h, std::max(1.0f, viewport_.w * w), std::max(1.0f, viewport_.h * h)};
}

float Camera::Aspect() const {
    const Rect p = PixelRect();
    return p.w / p.h;
}

float Camera::PixelsPerUnit() const {
    return PixelRect().h / (2 * orthographicSize_);
}

Matrix4x4 Camera::WorldToScreenMatrix() const {
    const Rect p = PixelRect();
    // A rect 1920 pixels high at size 5 gives 1920 / 10 = 192 pixels per unit.
    const float ppu = p.h / (2 * orthographicSize_);
    Matrix4x4 m = Matrix4x4::Scale({ppu, ppu, 1});
    // The offsets put the camera's position at the centre of the pixel rect.
    m.m[0][3] = p.x + p.w / 2 - position_.x * ppu;
    m.m[1][3] = p.y + p.h / 2 - position_.y * ppu;
    m.m[2][3] = -position_.z;
    return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenMatrix().MultiplyPoint(world);
}

// Inverse of WorldToScreenMatrix, written out by hand; a change to one needs the same change in
// the other.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect p = PixelRect();
    const float ppu = p.h / (2 * orthographicSize_);
    return {position_.x + (screen.x - (p.x + p.w / 2)) / ppu, position_.y + (screen.y - (p.y + p.h / 2)) / ppu,
            position_.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    return {origin, {0, 0, 1}};
}

Frustum Camera::ViewFrustum() const {
    const float halfH = orthographicSize_, halfW = orthographicSize_ * Aspect();
    const Vec3 c = position_;
    Frustum f;
    // Normals point into the volume, because Frustum::Intersects rejects a box once its furthest
    // corner has a negative distance.
    f.planes[0] = {{1, 0, 0}, -(c.x - halfW)};
    f.planes[1] = {{-1, 0, 0}, c.x + halfW};
    f.planes[2] = {{0, 1, 0}, -(c.y - halfH)};
    f.planes[3] = {{0, -1, 0}, c.y + halfH};
    f.planes[4] = {{0, 0, 1}, -(c.z + near_)};
    f.planes[5] = {{0, 0, -1}, c.z + far_};
    return f;
}

}  // namespace quibb
