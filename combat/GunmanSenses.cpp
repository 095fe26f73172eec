/*
 * Polls for the officer at a fixed period and turns what it finds into Attack or ChaseEnemey calls
 * on the gunman. ClearLine measures the distance and tests the line; Watch compares the result
 * with the gunman's own state. The loop ends for good once the gunman is gone or dead, until the
 * component is enabled again.
 */
#include "combat/GunmanSenses.h"

#include <array>

#include "combat/CombatRules.h"
#include "combat/MEnemyAI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void GunmanSenses::OnEnable() { StartCoroutine(Watch()); }

bool GunmanSenses::ClearLine(float& distance) const {
  pd::GameObject* officer = combat::Officer();
  if (!officer || !officer->activeInHierarchy()) return false;
  pd::GameObject* e = eye.get();
  const pd::Vector3 from = e ? e->transform().position() : transform()->position() + pd::Vector3::up() * 1.6f;
  const pd::Vector3 to = officer->transform().position() + pd::Vector3::up() - from;
  distance = to.magnitude();
  // Too far gives false; standing on the eye point gives true and avoids dividing by zero.
  // `distance` is filled in either way.
  if (distance > loseRange || distance < 1e-3f) return distance < 1e-3f;
  std::array<pd::RaycastHit, 8> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, to / distance, hits, distance + 1.f,
                                             pd::Physics::DefaultRaycastLayers, pd::QueryTriggerInteraction::Ignore);
  // The first collider that is not the gunman's own decides: the officer or a part of him means a
  // clear line, anything else is cover.
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider || combat::IsOwn(*gameObject(), *h.collider->gameObject())) continue;
    pd::GameObject* seen = h.collider->gameObject();
    return seen == officer || combat::IsOwn(*officer, *seen);
  }
  return false;
}

pd::Routine GunmanSenses::Watch() {
  for (;;) {
    co_await pd::WaitForSeconds(period);
    MEnemyAI* ai = gunman.get();
    if (!ai || ai->isDead()) co_return;
    // ClearLine leaves this untouched when there is no active officer, so it starts out as far
    // away.
    float distance = 1e9f;
    const bool seen = ClearLine(distance);
    // Attack takes a second to set `isAttacking`. Until then neither branch below runs, so the
    // pending attack is not started over at each look.
    const bool arming = ai->IsInvoking("AttackDelay");
    if (!ai->isAttacking && !arming) {
      if (seen && distance < sightRange) ai->Attack();
    } else if (ai->isAttacking && (!seen || distance > loseRange)) {
      // At 35 an idle gunman stays idle but an attacking one keeps shooting, so he does not
      // flicker between the two around `sightRange`.
      ai->ChaseEnemey();
    }
  }
}

}  // namespace game
