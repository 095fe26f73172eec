#pragma once
// Column-major 4x4 matrices for the renderer, in the engine's left-handed, y-up, z-forward frame.
// Clip space is OpenGL's: a point at the near plane maps to depth -1, at the far plane to +1.
#include <array>

#include "platform/core/Math.h"

namespace pd::render {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  // x, y, z, w of M * (p, 1).
  std::array<float, 4> Apply(const Vector3& p) const {
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r) out[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
    return out;
  }
};

// World to camera: the camera looks along its +z with +y up.
inline Mat4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
  Quaternion inv = rotation.inverse();
  Vector3 r = inv * Vector3::right(), u = inv * Vector3::up(), f = inv * Vector3::forward();
  Vector3 t = inv * (-position);
  Mat4 v;
  v.at(0, 0) = r.x; v.at(0, 1) = u.x; v.at(0, 2) = f.x; v.at(0, 3) = t.x;
  v.at(1, 0) = r.y; v.at(1, 1) = u.y; v.at(1, 2) = f.y; v.at(1, 3) = t.y;
  v.at(2, 0) = r.z; v.at(2, 1) = u.z; v.at(2, 2) = f.z; v.at(2, 3) = t.z;
  return v;
}

inline Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  float f = 1.f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Mat4 p;
  p.m.fill(0);
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  p.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  p.at(2, 3) = -2.f * farPlane * nearPlane / (farPlane - nearPlane);
  p.at(3, 2) = 1.f;
  return p;
}

// Box from -half to +half on x and y, depth from -depth to +depth along +z.
inline Mat4 Orthographic(float halfWidth, float halfHeight, float depth) {
  Mat4 p;
  p.at(0, 0) = 1.f / halfWidth;
  p.at(1, 1) = 1.f / halfHeight;
  p.at(2, 2) = 1.f / depth;
  return p;
}

// The six planes (a, b, c, d with a*x + b*y + c*z + d >= 0 inside) of a view-projection.
inline std::array<std::array<float, 4>, 6> FrustumPlanes(const Mat4& vp) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.f : -1.f;
      auto& pl = planes[i * 2 + s];
      for (int c = 0; c < 4; ++c) pl[c] = vp.at(3, c) + sign * vp.at(i, c);
      float n = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
      if (n > 1e-8f)
        for (float& v : pl) v /= n;
    }
  return planes;
}

inline bool SphereInside(const std::array<std::array<float, 4>, 6>& planes, const Vector3& c, float radius) {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
  return true;
}

}  // namespace pd::render
