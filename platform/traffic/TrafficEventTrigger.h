#pragma once
// A scripted traffic event: a vehicle is set aside for it (the spawner never parks that one) and,
// when `spawnOnStartingPoint` is set, the pool places it on the trigger's starting lane point.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

class VehicleAI;

class TrafficEventTrigger : public Component {
 public:
  bool spawnOnStartingPoint = false;
  int startingLane = 0;
  int startingPoint = 0;

  void Initialize();
  bool initialized() const { return initialized_; }
  void AssignVehicle(VehicleAI* ai);
  VehicleAI* assignedVehicle() const { return vehicle_.get(); }

 private:
  bool initialized_ = false;
  Ref<VehicleAI> vehicle_;
};

}  // namespace pd
