#pragma once
// For scripts: takes the officer along a list of points on foot at a steady speed, as a player
// following the route line would, then removes itself.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class RouteFollower : public pd::Component {
 public:
  std::vector<pd::Vector3> points;
  float speed = 5.f;  // metres per second
  int next = 0;

  void Update() override;
};

}  // namespace game
