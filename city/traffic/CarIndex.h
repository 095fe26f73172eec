#pragma once
// On each pooled traffic vehicle or walker: its slot in the spawner's `trafficCars`, through which
// other code hands the agent back to the pool.
#include "platform/core/Component.h"

namespace game {

class CarIndex : public pd::Component {
 public:
  int myIndex = 0;
};

}  // namespace game
