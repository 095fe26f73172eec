#pragma once
// The tutorial's police car: losing it (the car switched off or destroyed) while the tutorial runs
// fails the job. A city scene going down takes the car with it; that is no loss.
#include "platform/core/Component.h"

namespace game {

class MissionPoliceCar : public pd::Component {
 public:
  void OnDisable() override;
};

}  // namespace game
