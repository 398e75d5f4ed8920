#pragma once
// The orthographic main camera. It looks along +z (by default from z = -10), shows orthographicSize world units
// above and below its centre, and draws into its viewport: a rectangle of the screen in normalised coordinates
// (0..1, origin at the bottom left). Screen points are pixels with the origin at the bottom left, as Input gives
// them.
#include "platform/engine/Bounds.h"
#include "platform/engine/Frustum.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ray.h"

namespace quibb {

class Screen;

class Camera {
public:
    explicit Camera(const Screen& screen) : screen_(&screen) {}

    Vec3 Position() const { return position_; }
    void SetPosition(Vec3 p);
    // Half the visible height in world units; kept above zero.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // Normalised viewport; its height can be below 1 (the game cuts the safe area's top this way).
    Rect Viewport() const { return viewport_; }
    void SetViewport(Rect normalised);
    // What the renderer clears the screen with before drawing.
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    // The viewport in screen pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rect.
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    // Screen point (pixels; z = distance in front of the camera) to world, and back.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // A ray from the near plane through the screen point, pointing into the scene (+z).
    Ray ScreenPointToRay(Vec3 screen) const;
    // World to screen pixels (z: distance in front of the camera), as one affine matrix.
    Matrix4x4 WorldToScreenMatrix() const;

    // The view volume as it is now.
    Frustum ViewFrustum() const;
    bool IsVisible(const Bounds& box) const { return ViewFrustum().Intersects(box); }

private:
    const Screen* screen_;
    Vec3 position_{0, 0, -10};
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    Rect viewport_{0, 0, 1, 1};
    Color background_{0, 0, 0, 1};
};

}  // namespace quibb
