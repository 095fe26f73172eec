#pragma once
// A trigger volume in front of a traffic vehicle. While the officer stands in it the vehicle holds
// its extra brake and hoots; while a vehicle that is not traffic (a parked car, a job's car) stands
// in it, the vehicle holds its extra brake too, rather than shoving it along the street.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class GameObject;
}

namespace pd {
class Collider;
class VehicleAI;
}  // namespace pd

namespace game {

class TrafficCarBrake : public pd::Component {
 public:
  pd::Ref<pd::VehicleAI> tsSimpleCar;

  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;
  // Lets go of a vehicle that was taken away or switched off while in the volume (no exit comes).
  void Update() override;

 private:
  void Hold();
  struct InTheWay {
    pd::Ref<pd::GameObject> vehicle;
    int colliders = 0;
  };
  static constexpr int kMaxInTheWay = 4;
  bool officerIn_ = false;
  InTheWay inTheWay_[kMaxInTheWay];
  int inTheWayCount_ = 0;
};

}  // namespace game
