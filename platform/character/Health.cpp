/*
 * Keeps a hit-point value and a dead flag and turns changes to them into events. Damage lowers the
 * value and hands over to Die at zero, while ImmediateDeath goes to Die directly. The dead flag
 * blocks further damage, healing and deaths until ResetToFull or Awake clears it.
 */
#include "platform/character/Health.h"

#include "platform/core/GameObject.h"

namespace pd {

void Health::Awake() {
  value_ = maxHealth;
  dead_ = false;
}

void Health::Damage(float amount) {
  Vector3 at = gameObject() ? gameObject()->transform().position() : Vector3{};
  Damage(amount, at, {}, nullptr);
}

void Health::Damage(float amount, const Vector3& position, const Vector3& force, GameObject* attacker) {
  if (dead_ || amount <= 0.f || invincible) return;
  value_ = std::max(0.f, value_ - amount);
  OnDamage.Raise(amount, position, force, attacker);
  // OnDamage carries the full amount asked for, even beyond what was left. value_ is read again
  // after its handlers, so one that heals here averts the death.
  if (value_ <= 0.f) Die(position, force, attacker);
}

void Health::Heal(float amount) {
  if (dead_ || amount <= 0.f) return;
  float before = value_;
  value_ = std::min(maxHealth, value_ + amount);
  // Reports only what was gained: at 90 of 100, Heal(25) raises 10.
  if (value_ > before) OnHeal.Raise(value_ - before);
}

void Health::ResetToFull() {
  bool wasDead = dead_;
  dead_ = false;
  value_ = maxHealth;
  if (wasDead) OnRespawn.Raise();
}

void Health::Die(const Vector3& position, const Vector3& force, GameObject* attacker) {
  if (dead_) return;
  // Set before the events, so a handler that calls Damage or Die again cannot start a second
  // death.
  dead_ = true;
  value_ = 0.f;
  // The run's listeners first: the object's own handlers may take it apart (a fallen fighter
  // loses his tag and is destroyed), and a listener wants to see what died.
  OnAnyDeath.Raise(this, attacker);
  OnDeath.Raise(position, force, attacker);
}

void Health::ImmediateDeath() {
  Vector3 at = gameObject() ? gameObject()->transform().position() : Vector3{};
  Die(at, {}, nullptr);
}

const MethodTable& Health::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"ImmediateDeath", &Health::ImmediateDeath},
      {"ResetToFull", &Health::ResetToFull},
      {"Damage", &Health::DamageByName},
      {"Heal", &Health::Heal},
  });
  return table;
}

}  // namespace pd
