/*
 * Builds, multiplies and inverts affine transforms stored as three rows, with the last row 0 0 0 1
 * implied. A default matrix is the identity, so each builder writes only the cells that differ. In
 * a product the right-hand factor acts on a point first.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace quibb {

Matrix4x4 Matrix4x4::Translate(Vec3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vec3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Vec3 e) {
    const float z = e.z * Mathf::Deg2Rad, x = e.x * Mathf::Deg2Rad, y = e.y * Mathf::Deg2Rad;
    const float cz = std::cos(z), sz = std::sin(z), cx = std::cos(x), sx = std::sin(x), cy = std::cos(y),
                sy = std::sin(y);
    Matrix4x4 rz, rx, ry;
    rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
    rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
    ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
    // Read from the right: Z, then X, then Y. Node's WorldPosition turns vectors in the same
    // order, so both must change together.
    return ry * rx * rz;
}

Matrix4x4 Matrix4x4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    Matrix4x4 r = e == Vec3{} ? Matrix4x4{} : Rotate(e);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
        // before the rotation.
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied last row of o has its 1 in column 3, so only that column picks up this
            // matrix's translation.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::TimesTranslateScale(Vec3 t, Vec3 s) const {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] = m[i][0] * s.x;
        r.m[i][1] = m[i][1] * s.y;
        r.m[i][2] = m[i][2] * s.z;
        // With this matrix a scale by 2, t.x = 5 and s.x = 3, the x scale becomes 6 and the x
        // translation 10.
        r.m[i][3] = m[i][0] * t.x + m[i][1] * t.y + m[i][2] * t.z + m[i][3];
    }
    return r;
}

bool Matrix4x4::TryInverse(Matrix4x4& out) const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    // The limit is absolute: a uniform scale of 0.001 has determinant 1e-9 and passes, one of
    // 0.00001 has 1e-15 and is refused.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // The 3 x 3 part must be complete here, since it carries the old translation back. A scale by
    // 2 with translation 6 inverts to scale 0.5 and translation -3.
    const Vec3 t = r.MultiplyVector({m[0][3], m[1][3], m[2][3]});
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    out = r;
    return true;
}

}  // namespace quibb
