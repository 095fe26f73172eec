#pragma once
// The wreck of a car (see DestructiveVehicle), returned to the hub's `destructiveCarHolder`.
#include "city/traffic/DestructiveVehicle.h"

namespace game {

class DestructiveCar : public DestructiveVehicle {
 protected:
  bool PushPartsForward() const override { return true; }
  const char* AnalyticsEvent() const override { return "DestructiveCar"; }
  pd::GameObject* Holder() const override;
};

}  // namespace game
