/*
 * Converts between quaternions, Euler angles and directions, and interpolates rotations. Angles
 * are degrees for callers and radians inside. Inputs that would lead to a division by nearly zero
 * take their own branch first.
 */
#include "platform/core/Math.h"

namespace pd {

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  Quaternion q = normalized();
  float sinx = 2.f * (q.w * q.x - q.y * q.z);
  // Rounding can push the value just past 1, where asin gives NaN.
  sinx = Mathf::Clamp(sinx, -1.f, 1.f);
  float ex = std::asin(sinx);
  float ey, ez;
  if (std::fabs(sinx) < 0.9999f) {
    ey = std::atan2(2.f * (q.w * q.y + q.x * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.x * q.x + q.z * q.z));
  } else {
    // With pitch near 90 or -90 degrees, yaw and roll turn about the same axis, so all of it goes
    // to yaw. Pitch 90, yaw 50, roll 20 comes back as yaw 30, roll 0.
    ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    ez = 0.f;
  }
  auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.f); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  Vector3 f = forwardIn.normalized();
  if (f.sqrMagnitude() < 1e-10f) return {};
  Vector3 r = Vector3::Cross(upIn, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Looking straight along the up direction: pick any perpendicular right.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    // For f = (0,1,0) the first product is (0,0,1) and this one turns it into (1,0,0).
    r = Vector3::Cross(f, r);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns: r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component known to be large enough. Facing (0,0,-1) gives
  // trace -1 and m11 = 1, so s = 4 and y = 1.
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.f - 1e-6f) return {};
  // Opposite vectors have a zero cross product and so no axis; any perpendicular one serves for
  // the half turn.
  if (d < -1.f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalizing gives the half angle without trigonometry: at 90 degrees, d = 0 and w becomes
  // 0.707.
  return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float d = Dot(a, b);
  // b and -b are the same rotation; flipping the sign takes the shorter arc.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(th) is close to zero, so a normalized linear blend replaces the division by it.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  // The cap at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace pd
