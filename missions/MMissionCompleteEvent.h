#pragma once
// The marker at a job's goal: while it is up a screen indicator points at it; the officer reaching
// it (on foot or in the vehicle he drives) completes the job once. The out-of-time, death and
// pause events take it away.
#include "platform/core/Component.h"

namespace pd {
class Collider;
}

namespace game {

class MMissionCompleteEvent : public pd::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(pd::Collider* other) override;

  void MissionDone();
  void DestroyMe();

  const pd::MethodTable& Methods() const override;

  // The officer himself, or the vehicle he is driving (what the collider moves with).
  static bool IsPlayerOrHisVehicle(const pd::Collider* other);

 private:
  bool done_ = false;
};

}  // namespace game
