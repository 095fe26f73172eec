#include "combat/CombatHitCollider.h"

#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void CombatHitCollider::OnTriggerEnter(pd::Collider* other) {
  if (!isHit || !other || !other->gameObject()->CompareTag("Player")) return;
  isHit = false;
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* fx = hub->hitEffect.get()) {
      fx->transform().SetPosition(transform()->position());
      fx->SetActive(true);
    }
  if (auto* health = other->gameObject()->GetComponentInParent<pd::Health>()) health->Damage(kBlowDamage);
  Invoke("HitDelay", 1.f);
}

const pd::MethodTable& CombatHitCollider::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"HitDelay", &CombatHitCollider::HitDelay}});
  return table;
}

}  // namespace game
