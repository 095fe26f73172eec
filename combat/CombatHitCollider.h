#pragma once
// A blow volume on a melee fighter's hand or foot. The animation switches it on for the blow; the
// officer walking into it while it may strike takes 3 damage and the hit effect, and the volume
// rests for a second before it can strike again.
#include "platform/core/Component.h"

namespace game {

class CombatHitCollider : public pd::Component {
 public:
  static constexpr float kBlowDamage = 3.f;

  bool isHit = true;

  void OnTriggerEnter(pd::Collider* other) override;
  void HitDelay() { isHit = true; }

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
