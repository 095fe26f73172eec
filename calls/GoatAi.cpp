/*
 * Steers the goat from the physics step: it looks for the officer at intervals and sends its
 * NavMeshAgent directly away from him while he is near. The body's kinematic flag is the switch
 * that other code uses to hold it.
 */
#include "calls/GoatAi.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr int kStepsBetweenLooks = 10;
}

void GoatAi::OnEnable() { countdown_ = 0; }

void GoatAi::FixedUpdate() {
  pd::NavMeshAgent* a = agent.get();
  pd::Rigidbody* b = body.get();
  if (!a) return;
  if (!b || b->isKinematic) {
    if (a->enabled() && a->hasPath()) a->Stop();
    return;
  }
  // OnEnable's 0 gives a look on the first free step; after that nine steps pass between looks.
  if (--countdown_ > 0) return;
  countdown_ = kStepsBetweenLooks;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer || !a->enabled()) return;
  pd::Vector3 away = transform()->position() - officer->transform().position();
  away.y = 0.f;
  if (away.sqrMagnitude() > fleeDistance * fleeDistance) {
    a->Stop();
    return;
  }
  // Standing almost on the officer gives no direction to normalize, so +x is taken.
  if (away.sqrMagnitude() < 1e-4f) away = {1, 0, 0};
  a->speed = speed;
  a->SetDestination(transform()->position() + away.normalized() * fleeStep);
  a->Resume();
}

}  // namespace game
