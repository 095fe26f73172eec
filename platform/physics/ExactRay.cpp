/*
 * Recomputes a reported ray hit from the collider's own box or sphere. RefineRaycastHit picks the
 * routine by collider type, and each routine solves for the entry distance and writes distance,
 * point and normal together. They write only after every check has passed, so a false result
 * leaves the caller's hit as it was.
 */
#include "platform/physics/ExactRay.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace pd {

namespace {

bool RefineBox(const BoxCollider& box, const Vector3& origin, const Vector3& dir, RaycastHit& hit) {
  const Transform& t = box.gameObject()->transform();
  Vector3 o = t.InverseTransformPoint(origin) - box.center;
  // Not normalized on purpose: the distance along d then stays in world units. On a box scaled by
  // 2, a unit world direction has local length 0.5, and the entry distance needs no conversion
  // back.
  Vector3 d = t.InverseTransformPoint(origin + dir) - t.InverseTransformPoint(origin);
  Vector3 h = box.size * 0.5f;
  const float ov[3] = {o.x, o.y, o.z}, dv[3] = {d.x, d.y, d.z}, hv[3] = {h.x, h.y, h.z};
  BoxEntry e;
  if (!RayEntersBox(ov, dv, hv, e) || e.enter < 0.f) return false;
  const float enter = e.enter, sign = e.sign;
  const int axis = e.axis;
  // An entry more than one unit from the reported distance isn't taken as the same hit.
  if (std::fabs(enter - hit.distance) > 1.f) return false;
  Vector3 n;
  if (axis == 0) n = {sign, 0, 0};
  if (axis == 1) n = {0, sign, 0};
  if (axis == 2) n = {0, 0, sign};
  hit.distance = enter;
  hit.point = origin + dir * enter;
  hit.normal = t.TransformDirection(n).normalized();
  return true;
}

bool RefineSphere(const SphereCollider& s, const Vector3& origin, const Vector3& dir, RaycastHit& hit) {
  const Transform& t = s.gameObject()->transform();
  Vector3 c = t.TransformPoint(s.center);
  Vector3 sc = t.lossyScale();
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
  // 3, 2) gives 1.5.
  float r = s.radius * std::max(std::fabs(sc.x), std::max(std::fabs(sc.y), std::fabs(sc.z)));
  Vector3 m = origin - c;
  float b = Vector3::Dot(m, dir);
  float cc = m.sqrMagnitude() - r * r;
  // Origin outside the sphere and heading away from its centre: no entry ahead.
  if (cc > 0.f && b > 0.f) return false;
  float disc = b * b - cc;
  if (disc < 0.f) return false;
  // The nearer root for a unit direction. From 5 units away, straight at a sphere of radius 1: b =
  // -5, cc = 24, disc = 1, enter = 4. It is negative when the origin is inside, which the next
  // check rejects.
  float enter = -b - std::sqrt(disc);
  if (enter < 0.f || std::fabs(enter - hit.distance) > 1.f) return false;
  hit.distance = enter;
  hit.point = origin + dir * enter;
  hit.normal = (hit.point - c).normalized();
  return true;
}

}  // namespace

bool RefineRaycastHit(const Vector3& origin, const Vector3& direction, RaycastHit& hit) {
  if (!hit.collider) return false;
  if (auto* box = dynamic_cast<const BoxCollider*>(hit.collider)) return RefineBox(*box, origin, direction, hit);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(hit.collider)) return RefineSphere(*sphere, origin, direction, hit);
  return false;
}

}  // namespace pd
