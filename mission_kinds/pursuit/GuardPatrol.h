#pragma once
// A guard of a stolen-car job walking its route round and round (kinematic, at walking pace),
// facing where it goes. Without a route it stands at its post.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class GuardPatrol : public pd::Component {
 public:
  float speed = 1.4f;  // m/s
  void SetMe(const std::vector<pd::Vector3>& route);
  void Update() override;

 private:
  std::vector<pd::Vector3> route_;
  size_t next_ = 0;
};

}  // namespace game
