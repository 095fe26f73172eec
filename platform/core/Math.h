/*
 * Supplies scalar helpers and the small value types that build on them: vectors, rotations,
 * colours, rectangles and boxes. Operators return new values, and only the compound assignments
 * and Bounds::Encapsulate change an object in place, so there is no shared state and no required
 * call order. Lengths run from sqrMagnitude through magnitude to normalized, which turns a
 * near-zero vector into zero instead of dividing by its length. Rotations are combined by
 * quaternion product, with the right-hand factor acting first, and applied to a vector with
 * operator*.
 */
#pragma once
// Small value types for positions, rotations, colours and screen rectangles.
// Conventions: left-handed, y up, z forward; rotations are unit quaternions; angles in degrees
// where the game talks about angles (Euler, FromAxisAngle), radians nowhere in the public API.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pd {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1e-6f;
// NaN fails both comparisons and passes through unchanged, so this does not filter bad input.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is clamped, so the result stops at the ends: Lerp(10, 20, 1.5) is 20. LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 to avoid 0/0. Reversed ends work too: InverseLerp(10, 0, 7.5) is -2.5 / -10
// = 0.25.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Returns target itself once it is within reach, so repeated calls settle exactly instead of
// oscillating around it. A negative maxDelta moves away from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches results that rounding pushes just outside the range. length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// Folds a wrap of twice the length into a triangle wave: PingPong(5, 3) keeps 5 in the 6-long
// cycle, then gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}
// Smallest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10, -340 wraps to
  // 20. Exactly 180 stays positive.
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}
// The tolerance is relative for large values and never drops below 8e-6, so comparisons near zero
// still work. The relative part takes over once a magnitude passes 8; at 1000 the tolerance is
// about 0.001.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. As with the two conversions below,
// the result must fit an int.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors no longer than 1e-5 give zero, so a caller must not assume the result has length 1.
  Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Compares components exactly. For computed positions, test SqrDistance against a small
  // threshold instead.
  constexpr bool operator==(const Vector3&) const = default;
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  // Skips the square root; compare the result with a squared radius.
  static float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // The first test prevents overshoot. The second keeps the division below away from a tiny m
    // when maxDelta is zero or negative.
    if (m <= maxDelta || m < 1e-6f) return target;
    return cur + d / m * maxDelta;
  }
  // Dividing by the squared length means n need not be a unit vector: v (1, 2, 3) with n (0, 2, 0)
  // has dot 4 and sq 4, so one whole n is subtracted, leaving (1, 0, 3). A near-zero n defines no
  // plane and returns v unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = n.sqrMagnitude();
    if (sq < 1e-12f) return v;
    return v - n * (Dot(v, n) / sq);
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine of nearly parallel vectors slightly past 1, where acos would
    // return NaN; hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
  static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float ang = Angle(a, b);
    // The cross product's side of axis decides the sign: from forward to right about up, the cross
    // product is (0, 1, 0) and the angle is +90; swapping the vectors gives -90. A zero dot
    // product keeps the angle positive.
    return Dot(axis, Cross(a, b)) < 0 ? -ang : ang;
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLen) {
    // Comparing squares means the square root is taken only when the vector has to be shortened.
    float sq = v.sqrMagnitude();
    if (sq > maxLen * maxLen) return v.normalized() * maxLen;
    return v;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
};
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Quaternion {
  // w defaults to 1, so a default quaternion is the identity and a valid rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion identity() { return {}; }

  // The product is not commutative: (a * b) * v equals a * (b * v), so b turns the vector first.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(const Vector3& v) const {
    // v' = q v q^-1, expanded
    Vector3 u{x, y, z};
    // This shortcut for the full product holds only for unit quaternions; any other length
    // distorts the result, so normalise first.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion inverse() const {
    float n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length n gives the true inverse even when the quaternion has drifted
    // from unit length. A near-zero one has no inverse and yields the identity.
    if (n < 1e-12f) return {};
    return {-x / n, -y / n, -z / n, w / n};
  }
  Quaternion normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return {};
    return {x / n, y / n, z / n, w / n};
  }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The axis may have any length, since it is normalised here, but must not be near zero.
  // Quaternions store the half angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation about z, then x, then y (degrees), the usual order for yaw/pitch/roll of a game object.
  static Quaternion Euler(float ex, float ey, float ez) {
    // Read from right to left: the z turn is applied first and the y turn last. Reordering the
    // factors changes every rotation built from angles.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  Vector3 eulerAngles() const;
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; min keeps acos
    // within its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // The dot product is the cosine of half the angle, hence the factor 2. Rotations closer than
    // about 0.16 degrees report 0.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
  }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is blended along with the colour channels, and t is clamped to [0, 1].
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Screen-space rectangle: x, y is the lower-left corner in pixels.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  // The left and bottom edges are inside, the right and top are not, so a point on the border
  // shared by two adjacent rectangles belongs to just one.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Axis-aligned box, used for the bounds of colliders and shapes.
struct Bounds {
  // A default box is a single point at the origin. To enclose a set of points, set center to the
  // first one before calling Encapsulate, or the origin is included as well.
  Vector3 center;
  Vector3 extents;  // half size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  // Both faces on each axis count as inside, unlike in Rect::Contains.
  bool Contains(const Vector3& p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Grows through the corners, then converts back to centre and half size. A box around the origin
  // with extents 1 that takes in (3, 0, 0) spans x from -1 to 3, so its centre x becomes 1 and its
  // x extent 2. Points already inside add no growth.
  void Encapsulate(const Vector3& p) {
    Vector3 a = min(), b = max();
    a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
    b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
  }
};

}  // namespace pd
