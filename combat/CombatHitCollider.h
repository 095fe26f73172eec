#pragma once
// A blow volume on a melee fighter's hand or foot: a sphere of `radius` round its object. The
// fighter's moves switch it on (this component) for the blow; the officer it meets while it may
// strike takes 3 damage and the hit effect, and the volume rests for a second before it can strike
// again. It looks for the officer itself while on, rather than being a trigger in the physics
// world: a blow then adds nothing to the world and allocates nothing.
#include "platform/core/Component.h"

namespace game {

class CombatHitCollider : public pd::Component {
 public:
  static constexpr float kBlowDamage = 3.f;

  bool isHit = true;
  float radius = 0.4f;

  void Update() override;
  void HitDelay() { isHit = true; }

  // Switches a fighter's blow volume: its CombatHitCollider, or a plain object that stands for one
  // by being shown.
  static void Switch(pd::GameObject* volume, bool on);

  const pd::MethodTable& Methods() const override;

 private:
  void Strike(pd::GameObject& officer);
};

}  // namespace game
