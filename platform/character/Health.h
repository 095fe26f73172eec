#pragma once
// Hit points of a character (or anything that can be hurt). Damage takes an amount and, where the
// caller knows them, the hit position, the push and the attacker; reaching zero kills once and
// raises OnDeath(position, force, attacker). A dead object takes no more damage and no healing
// until ResetToFull() brings it back.
//
// "ImmediateDeath" is in the method table, so a message sent up the hierarchy under that name
// kills at once.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace pd {

class GameObject;

class Health : public Component {
 public:
  // Its death and damage lists are made with the object: a character built inactive (a police
  // car's crew) takes its first subscribers mid-play, when it first comes out.
  Health() {
    OnDeath.Reserve(4);
    OnDamage.Reserve(4);
  }
  float maxHealth = 100.f;
  bool invincible = false;  // takes no damage (death by Die or ImmediateDeath still works)

  // This object's notifications; scene wiring and the game subscribe to them.
  Event<Vector3, Vector3, GameObject*> OnDeath;            // position, force, attacker
  Event<float, Vector3, Vector3, GameObject*> OnDamage;    // amount, position, force, attacker
  Event<float> OnHeal;                                     // amount restored
  Event<> OnRespawn;                                       // brought back to full after a death
  // Every death of the run: the health that died and the attacker; raised before OnDeath, while
  // the object is still as it was.
  static inline Event<Health*, GameObject*> OnAnyDeath;

  float value() const { return value_; }
  float Fraction() const { return maxHealth > 0.f ? value_ / maxHealth : 0.f; }
  bool IsAlive() const { return !dead_; }

  void Damage(float amount);
  void Damage(float amount, const Vector3& position, const Vector3& force, GameObject* attacker);
  void Heal(float amount);
  // Full health again; a dead object comes back to life.
  void ResetToFull();
  void Die(const Vector3& position, const Vector3& force, GameObject* attacker);
  void ImmediateDeath();

  void Awake() override;
  const MethodTable& Methods() const override;

 private:
  void DamageByName(float amount) { Damage(amount); }
  float value_ = 100.f;
  bool dead_ = false;
};

}  // namespace pd
