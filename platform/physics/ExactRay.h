#pragma once
// Exact ray hits on box and sphere colliders. Bullet answers ray casts against large convex boxes
// (the city's ground is 1.6 km across) with an error of several centimetres, too much for a wheel's
// suspension or a foot on the ground; the world's ray casts pass every hit through this, which
// recomputes the point, distance and normal from the collider's own shape. Other shapes are left as
// Bullet found them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace pd {

// Where a ray, given in a box's own frame (origin `o`, direction `d`, half extents `h`), enters the
// box: the distance along `d`, the axis of the face it crosses and that face's side (+1 or -1).
// False when the ray's line misses the box. Callers decide which entry distances count.
struct BoxEntry {
  float enter = 0.f;
  int axis = -1;
  float sign = 1.f;
};
inline bool RayEntersBox(const float o[3], const float d[3], const float h[3], BoxEntry& out) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 1.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    float s = -1.f;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t2);
  }
  if (axis < 0 || enter > leave) return false;
  out = {enter, axis, sign};
  return true;
}

// `direction` must be of unit length. Returns false (hit untouched) when the shape gives no
// entry point near the reported one.
bool RefineRaycastHit(const Vector3& origin, const Vector3& direction, RaycastHit& hit);

}  // namespace pd
