/*
 * Ends the goat's walk and tells the running quest through NPCDeadCall, the path a killed enemy
 * takes.
 */
#include "calls/TargetTrigger.h"

#include "calls/ShootingLevelHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void TargetTrigger::OnTriggerEnter(pd::Collider* other) {
  pd::GameObject* goat = other ? other->gameObject() : nullptr;
  if (!goat || goat->name != kGoatName) return;
  if (auto* body = goat->GetComponent<pd::Rigidbody>()) {
    // Velocity is cleared while the body can still move; once it is kinematic, GoatAi stops its
    // agent.
    body->SetVelocity({});
    body->isKinematic = true;
  }
  gameObject()->SetActive(false);
  if (ShootingLevelHandler* quest = ShootingLevelHandler::inst.get().get(); quest && quest->isActiveAndEnabled())
    quest->NPCDeadCall();
}

}  // namespace game
