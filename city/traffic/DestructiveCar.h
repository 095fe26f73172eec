#pragma once
// The wreck of a car (see DestructiveVehicle), returned to the hub's `destructiveCarHolder`. In a
// scene without the hub (an arena of its own) no holder takes it: it stays where it burned,
// inactive and unparented, until that scene's manager gives wrecks a holder of its own.
#include "city/traffic/DestructiveVehicle.h"

namespace game {

class DestructiveCar : public DestructiveVehicle {
 protected:
  bool PushPartsForward() const override { return true; }
  const char* AnalyticsEvent() const override { return "DestructiveCar"; }
  pd::GameObject* Holder() const override;
};

}  // namespace game
