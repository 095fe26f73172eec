#pragma once
// The wreck of a motorbike (see DestructiveVehicle), returned to the hub's `destructiveBikeHolder`.
#include "city/traffic/DestructiveVehicle.h"

namespace game {

class DestructiveBike : public DestructiveVehicle {
 protected:
  bool PushPartsForward() const override { return false; }
  const char* AnalyticsEvent() const override { return nullptr; }
  pd::GameObject* Holder() const override;
};

}  // namespace game
