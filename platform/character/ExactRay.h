#pragma once
// Exact ray hits on box and sphere colliders. The physics answers ray casts against large boxes
// (the city's ground is 1.6 km across) with an error of several centimetres, too much for a wheel's
// suspension or a foot on the ground; this recomputes the hit point, distance and normal from the
// collider's own shape. Other shapes are left as the physics found them.
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace pd {

// `direction` must be of unit length. Returns false (hit untouched) when the shape gives no
// entry point near the reported one.
bool RefineRaycastHit(const Vector3& origin, const Vector3& direction, RaycastHit& hit);

}  // namespace pd
