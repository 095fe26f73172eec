/*
 * Looks for the officer in a sphere each frame and strikes once, then waits for HitDelay before it
 * can strike again. Despite its name, isHit is true while the volume is ready.
 */
#include "combat/CombatHitCollider.h"

#include <array>

#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void CombatHitCollider::Update() {
  if (!isHit) return;
  std::array<pd::Collider*, 16> found{};
  // At most 16 colliders are returned; in a denser crowd the officer's may be missed that frame.
  const int n = pd::Physics::OverlapSphereNonAlloc(transform()->position(), radius, found,
                                                   pd::Physics::DefaultRaycastLayers, pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i)
    if (pd::Collider* c = found[static_cast<size_t>(i)]; c && c->gameObject()->CompareTag("Player")) {
      Strike(*c->gameObject());
      // Stops at the first match, so an officer with several colliders takes one blow.
      return;
    }
}

void CombatHitCollider::Strike(pd::GameObject& officer) {
  // Lowered first, so the rest begins even if no Health is found.
  isHit = false;
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* fx = hub->hitEffect.get()) {
      fx->transform().SetPosition(transform()->position());
      fx->SetActive(true);
    }
  if (auto* health = officer.GetComponentInParent<pd::Health>()) health->Damage(kBlowDamage);
  Invoke("HitDelay", 1.f);
}

void CombatHitCollider::Switch(pd::GameObject* volume, bool on) {
  if (!volume) return;
  // With the component present only that is switched, and the object's own active state stays as
  // it was.
  if (auto* blow = volume->GetComponent<CombatHitCollider>()) {
    if (blow->enabled() != on) blow->SetEnabled(on);
  } else if (volume->activeSelf() != on) {
    volume->SetActive(on);
  }
}

const pd::MethodTable& CombatHitCollider::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"HitDelay", &CombatHitCollider::HitDelay}});
  return table;
}

}  // namespace game
