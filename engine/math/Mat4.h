#pragma once
#include <cmath>
#include <numbers>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Column-major 4x4 matrix, laid out the way glUniformMatrix4fv takes it untransposed.
// Our world is left-handed (X right, Y up, Z forward), so view space looks along +Z and the
// projection maps +Z depth into clip space rather than -Z as in the GL textbooks.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
                r.At(row, c) = s;
            }
        return r;
    }

    Vec3 TransformPoint(const Vec3& p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    Vec3 TransformDirection(const Vec3& d) const {
        return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
                At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
                At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
    }
    // Clip-space w of a point, for perspective division in tests and picking.
    float TransformW(const Vec3& p) const { return At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3); }

    static Mat4 Translation(const Vec3& t) {
        Mat4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Mat4 Scale(const Vec3& s) {
        Mat4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    static Mat4 Rotation(const Quat& q) {
        Mat4 r;
        const Vec3 x = q * Vec3::Right(), y = q * Vec3::Up(), z = q * Vec3::Forward();
        r.At(0, 0) = x.x; r.At(1, 0) = x.y; r.At(2, 0) = x.z;
        r.At(0, 1) = y.x; r.At(1, 1) = y.y; r.At(2, 1) = y.z;
        r.At(0, 2) = z.x; r.At(1, 2) = z.y; r.At(2, 2) = z.z;
        return r;
    }
    static Mat4 TRS(const Vec3& t, const Quat& q, const Vec3& s) { return Translation(t) * Rotation(q) * Scale(s); }

    // Inverse of a rigid pose (rotation and translation only): the view matrix of a camera.
    static Mat4 InverseRigid(const Vec3& position, const Quat& rotation) {
        return Rotation(rotation.Inverse()) * Translation(-position);
    }

    // Vertical field of view in degrees; depth in metres along +Z maps to -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
        const float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
        Mat4 r;
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
        r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
        r.At(3, 2) = 1.0f;
        r.At(3, 3) = 0.0f;
        return r;
    }

    // Pixel coordinates with the origin at the top left and y down, as the UI lays them out.
    static Mat4 OrthoPixels(float width, float height) {
        Mat4 r;
        r.At(0, 0) = 2.0f / width;
        r.At(1, 1) = -2.0f / height;
        r.At(0, 3) = -1.0f;
        r.At(1, 3) = 1.0f;
        return r;
    }

    // Inverse-transpose of the upper 3x3, for normals under non-uniform scale; 9 floats,
    // column-major. Identity for a singular matrix so a zero scale draws nothing odd.
    void NormalMatrix(float out[9]) const {
        const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
        const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
        const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        if (std::abs(det) < 1e-12f) {
            const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (int k = 0; k < 9; ++k) out[k] = id[k];
            return;
        }
        const float inv = 1.0f / det;
        // Cofactor matrix divided by the determinant is the inverse-transpose.
        const float cof[3][3] = {{A, B, C},
                                 {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                                 {b * f - c * e, -(a * f - c * d), a * e - b * d}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * inv;
    }
};

} // namespace engine
