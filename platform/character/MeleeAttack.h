#pragma once
// A blow with the fists or the melee item in hand: "Fire1" (or Attack()) starts it; `hitDelay`
// later the first body with a Health in front of the character, within reach, takes the damage.
// The struck object gets the message "HitByMelee"; OnMeleeHit tells everyone who hit whom. The
// struck character stays the melee `target` until it dies or DropTarget() is called.
#include "platform/character/Ability.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {

class MeleeAttack : public Ability {
 public:
  float damage = 10.f;     // fists; an equipped melee item set brings its own
  float reach = 1.2f;
  float hitRadius = 0.6f;
  float hitDelay = 0.15f;
  float recovery = 0.45f;  // after the hit, before the next blow may start
  float force = 3.f;
  int hitLayers = ~(1 << 2);

  Ref<GameObject> target;  // the last one struck

  static inline Event<GameObject*, GameObject*> OnMeleeHit;  // attacker, victim
  Event<GameObject*> onHit;                                  // this character's blows
  Event<> onSwing;                                           // every blow, hit or miss

  bool Attack();
  void DropTarget() { target.reset(); }

  bool CanStartAbility() const override;
  void Update() override;
  const MethodTable& Methods() const override;

 protected:
  void AbilityStarted() override;

 private:
  void Strike();
  void AttackByName() { Attack(); }
  float timer_ = 0.f;
  bool struck_ = false;
};

}  // namespace pd
