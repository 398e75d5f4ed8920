#pragma once
// An affine 3D transform (a 4 x 4 matrix whose last row is 0 0 0 1): node transforms, the camera's projection to
// screen pixels and the layout of UI rects all compose through it.
#include "platform/engine/Math.h"

namespace quibb {

struct Matrix4x4 {
    // Row-major: x' = m[0][0] x + m[0][1] y + m[0][2] z + m[0][3], and so on.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vec3 t);
    static Matrix4x4 Scale(Vec3 s);
    // Euler angles in degrees, applied Z, then X, then Y (the order of Node's rotation).
    static Matrix4x4 Rotate(Vec3 eulerDegrees);
    // Translate * Rotate * Scale.
    static Matrix4x4 TRS(Vec3 translation, Vec3 eulerDegrees, Vec3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // *this * TRS(translation, no rotation, scale), without the full product: the common case of a scene walk.
    Matrix4x4 TimesTranslateScale(Vec3 translation, Vec3 scale) const;
    Vec3 MultiplyPoint(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 MultiplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // Image of the unit vector of axis i (0..2), or the translation (3).
    Vec3 Column(int i) const { return {m[0][i], m[1][i], m[2][i]}; }
    // False (and out untouched) when the matrix cannot be inverted (a zero scale, for one).
    bool TryInverse(Matrix4x4& out) const;
};

}  // namespace quibb
