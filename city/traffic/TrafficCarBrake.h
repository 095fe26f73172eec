#pragma once
// A trigger volume in front of a traffic vehicle: while the officer stands in it the vehicle holds
// its extra brake and hoots.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class VehicleAI;
}

namespace game {

class TrafficCarBrake : public pd::Component {
 public:
  pd::Ref<pd::VehicleAI> tsSimpleCar;

  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;
};

}  // namespace game
