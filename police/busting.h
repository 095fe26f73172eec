#pragma once
// The proximity bust of the call quest's suspect car: each frame the officer drives (car or bike)
// it tells the hub whether a bust is under way: within 20 m, with the suspect nearly stopped
// (under 21 m/s). Further away it reports no bust; while he is on foot it reports nothing, so the
// hub's flag keeps its last value. Without a body to measure (the officer was on foot when the
// car was enabled) it reports nothing near the officer either.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Rigidbody;
}

namespace game {

class busting : public pd::Component {
 public:
  static constexpr float kBustDistance = 20.f;
  static constexpr float kMaxSpeed = 21.f;

  pd::Ref<pd::Rigidbody> rigid;
  pd::Ref<pd::Rigidbody> playerRigidbody;  // also the suspect car's own body, when taken
  bool isNear = true;

  void OnEnable() override;
  void Update() override;

 private:
  pd::Routine Poll();
};

}  // namespace game
