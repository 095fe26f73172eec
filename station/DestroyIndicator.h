#pragma once
// The volume beside the tutorial's police car: the officer reaching it is sent on to the station
// (the car's indicator gives way to the station's). Once the tutorial is over it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "station/StarterMission.h"

namespace game {

class DestroyIndicator : public pd::Component {
 public:
  pd::Ref<StarterMission> startMission;

  void OnTriggerEnter(pd::Collider* other) override;
};

}  // namespace game
