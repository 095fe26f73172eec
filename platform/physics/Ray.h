#pragma once
// A half line: origin and unit direction. Cameras make them from screen points; ray casts take them.
#include "platform/core/Math.h"

namespace pd {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pd
