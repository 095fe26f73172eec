#include "platform/character/GunShot.h"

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

bool GunShot::CanStartAbility() const {
  auto* equip = GetComponent<EquipUnequip>();
  if (!equip || equip->activeKind() != ItemKind::Gun || equip->isChanging()) return false;
  CharacterLocomotion* c = character();
  if (c && c->inVehicle()) return false;
  return Time::time() >= nextShot_;
}

bool GunShot::Fire() {
  if (!StartAbility()) return false;
  StopAbility(true);
  return true;
}

void GunShot::AbilityStarted() { Shoot(); }

void GunShot::Update() {
  if (TakesInput() && Input::GetButton("Fire1")) Fire();
}

void GunShot::Shoot() {
  auto* equip = GetComponent<EquipUnequip>();
  const ItemSet* item = equip ? equip->activeItemSet() : nullptr;
  if (!item) return;
  nextShot_ = Time::time() + item->fireRate;
  ++shots_;

  Transform& self = gameObject()->transform();
  Vector3 origin = self.position() + Vector3::up() * chestHeight;
  Vector3 dir = self.forward();
  if (GameObject* aim = aimSource.get()) {
    origin = aim->transform().position();
    dir = aim->transform().forward();
  }
  // The muzzle: at the officer's right hand, ahead of his chest.
  lastFrom_ = self.position() + Vector3::up() * (chestHeight - 0.1f) + self.forward() * 0.5f + self.right() * 0.25f;
  if (!item->hitscan) {  // the game's projectile: no ray, no tracer
    lastEnd_ = lastFrom_;
    onShot.Raise(lastEnd_, nullptr);
    return;
  }
  std::array<RaycastHit, 16> hits;
  int n = Physics::RaycastNonAlloc(origin, dir, hits, item->range, hitLayers, QueryTriggerInteraction::Collide);
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    GameObject* go = h.collider->gameObject();
    // A trigger stops the bullet only when it is the body of what has the health (a city walker's
    // body is a trigger, so cars pass through him); zones and sensors around things do not.
    if (h.collider->isTrigger && !go->GetComponent<Health>()) continue;
    bool own = false;
    for (Transform* t = &go->transform(); t; t = t->parent())
      if (t == &self) own = true;
    if (own) continue;
    // The first thing in the way stops the bullet, whether it can be hurt or not.
    GameObject* victim = nullptr;
    if (Health* health = go->GetComponentInParent<Health>()) {
      victim = health->gameObject();
      health->Damage(item->damage, h.point, dir * item->force, gameObject());
    }
    lastEnd_ = h.point;
    onShot.Raise(h.point, victim);
    return;
  }
  lastEnd_ = origin + dir * item->range;
  onShot.Raise(lastEnd_, nullptr);
}

const MethodTable& GunShot::Methods() const {
  static const MethodTable table(&Ability::Methods(), {
      {"Fire", &GunShot::FireByName},
  });
  return table;
}

}  // namespace pd
