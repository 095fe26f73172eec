#pragma once
// Exact ray hits on box and sphere colliders. Bullet answers ray casts against large convex boxes
// (the city's ground is 1.6 km across) with an error of several centimetres, too much for a wheel's
// suspension or a foot on the ground; the world's ray casts pass every hit through this, which
// recomputes the point, distance and normal from the collider's own shape. Other shapes are left as
// Bullet found them.
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace pd {

// `direction` must be of unit length. Returns false (hit untouched) when the shape gives no
// entry point near the reported one.
bool RefineRaycastHit(const Vector3& origin, const Vector3& direction, RaycastHit& hit);

}  // namespace pd
