/*
 * Runs a melee blow as a timed ability: a press of the button starts it, Update counts the time,
 * and Strike looks for a victim once the hit delay has passed. Strike damages at most one victim
 * per blow and remembers it as the target. An equipped melee item replaces the damage, push and
 * reach of the fists.
 */
#include "platform/character/MeleeAttack.h"

#include <array>

#include "platform/character/CharacterLocomotion.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace pd {

bool MeleeAttack::CanStartAbility() const {
  // A gun in hand shoots instead.
  if (auto* equip = GetComponent<EquipUnequip>(); equip && (equip->activeKind() == ItemKind::Gun || equip->isChanging()))
    return false;
  CharacterLocomotion* c = character();
  return !c || !c->inVehicle();
}

bool MeleeAttack::Attack() { return StartAbility(); }

void MeleeAttack::AbilityStarted() {
  timer_ = 0.f;
  struck_ = false;
  onSwing.Raise();
}

void MeleeAttack::Update() {
  if (!IsActive()) {
    // Input is read only between blows, so a press during a swing is not stored for later.
    if (TakesInput() && Input::GetButtonDown("Fire1")) Attack();
    return;
  }
  timer_ += Time::deltaTime();
  // Tested before the end of the blow, so one frame longer than the whole swing still strikes;
  // struck_ keeps later frames from striking again.
  if (!struck_ && timer_ >= hitDelay) {
    struck_ = true;
    Strike();
  }
  // With the defaults the blow ends 0.15 + 0.45 = 0.6 seconds after it began.
  if (timer_ >= hitDelay + recovery) StopAbility(true);
  if (GameObject* t = target.get()) {
    Health* h = t->GetComponentInParent<Health>();
    if (!h || !h->IsAlive()) target.reset();
  }
}

void MeleeAttack::Strike() {
  float dmg = damage, push = force, length = reach;
  if (auto* equip = GetComponent<EquipUnequip>())
    if (const ItemSet* s = equip->activeItemSet(); s && s->kind == ItemKind::Melee) {
      dmg = s->damage;
      push = s->force;
      length = s->range;
    }
  Transform& t = gameObject()->transform();
  // For fists with reach 1.2 the centre lies 0.8 ahead and the radius is 0.6, so the sphere spans
  // 0.2 to 1.4 ahead of the character, at a height of 1.
  Vector3 centre = t.position() + Vector3::up() * 1.f + t.forward() * (length * 0.5f + 0.2f);
  std::array<Collider*, 16> found{};
  int n = Physics::OverlapSphereNonAlloc(centre, std::max(hitRadius, length * 0.5f), found, hitLayers,
                                         QueryTriggerInteraction::Collide);
  Health* best = nullptr;
  float bestSq = 0.f;
  for (int i = 0; i < n; ++i) {
    Collider* c = found[static_cast<size_t>(i)];
    // A trigger is struck only when it is the body of what has the health (a city walker's body is
    // a trigger, so cars pass through him); zones and sensors around things are not.
    if (c && c->isTrigger && !c->gameObject()->GetComponent<Health>()) continue;
    Health* h = c ? c->gameObject()->GetComponentInParent<Health>() : nullptr;
    if (!h || h->gameObject() == gameObject() || !h->IsAlive()) continue;
    float sq = Vector3::SqrDistance(h->gameObject()->transform().position(), t.position());
    // The nearest living victim wins, measured between object positions and not collider surfaces.
    // Several colliders of one victim lead to the same Health, so it is still hurt once.
    if (!best || sq < bestSq) {
      best = h;
      bestSq = sq;
    }
  }
  if (!best) return;
  GameObject* victim = best->gameObject();
  target = victim;
  Vector3 at = victim->transform().position() + Vector3::up();
  best->Damage(dmg, at, t.forward() * push, gameObject());
  victim->SendMessage("HitByMelee");
  onHit.Raise(victim);
  OnMeleeHit.Raise(gameObject(), victim);
}

const MethodTable& MeleeAttack::Methods() const {
  static const MethodTable table(&Ability::Methods(), {
      {"Attack", &MeleeAttack::AttackByName},
      {"DropTarget", &MeleeAttack::DropTarget},
  });
  return table;
}

}  // namespace pd
