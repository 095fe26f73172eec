/*
 * Moves the object toward one route point at a time, turning it to match, and wraps to the first
 * point after the last.
 */
#include "mission_kinds/pursuit/GuardPatrol.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

void GuardPatrol::SetMe(const std::vector<pd::Vector3>& route) {
  route_ = route;
  // The old index could lie beyond the end of a shorter new route.
  next_ = 0;
}

void GuardPatrol::Update() {
  if (route_.empty()) return;
  pd::Vector3 at = transform()->position();
  pd::Vector3 to = route_[next_];
  // Route heights are ignored; the object keeps its own.
  to.y = at.y;
  pd::Vector3 d = to - at;
  float left = d.magnitude();
  float step = speed * pd::Time::deltaTime();
  // With step at zero or more, a distance of zero ends here too, so the division below never gets
  // a zero divisor.
  if (left <= step) {
    transform()->SetPosition(to);
    next_ = (next_ + 1) % route_.size();
    return;
  }
  transform()->SetPositionAndRotation(at + d * (step / left),
                                     pd::Quaternion::Euler(0, std::atan2(d.x, d.z) * 57.29578f, 0));
}

}  // namespace game
