#pragma once
// The wreck of a helicopter (see DestructiveVehicle), returned to the hub's `destructiveHeliHolder`.
#include "city/traffic/DestructiveVehicle.h"

namespace game {

class DestructiveHeli : public DestructiveVehicle {
 protected:
  bool PushPartsForward() const override { return false; }
  const char* AnalyticsEvent() const override { return nullptr; }
  pd::GameObject* Holder() const override;
};

}  // namespace game
