/*
 * Moves its object along the points by a distance allowance per frame, then destroys itself after
 * the last point.
 */
#include "scenes/navigation/RouteFollower.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

void RouteFollower::Update() {
  float step = speed * pd::Time::deltaTime();
  pd::Vector3 at = transform()->position();
  // With 0.5 m to go and a corner 0.2 m off, 0.3 m carries into the next leg.
  while (step > 0.f && next < static_cast<int>(points.size())) {
    pd::Vector3 to = points[static_cast<size_t>(next)];
    pd::Vector3 d = to - at;
    float len = d.magnitude();
    if (len <= step) {
      at = to;
      step -= len;
      ++next;
    } else {
      at = at + d * (step / len);
      step = 0.f;
    }
  }
  transform()->SetPosition(at);
  if (next >= static_cast<int>(points.size())) pd::Destroy(this);
}

}  // namespace game
