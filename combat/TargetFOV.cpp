/*
 * Polls for the officer at the side of a gang member and reports the first sighting. Look repeats
 * SideSighting once a second until it succeeds, then sets reported_, calls OnHit on the linked
 * member and ends.
 */
#include "combat/TargetFOV.h"

#include <cmath>

#include "combat/CombatRules.h"
#include "combat/MTargetEnemeyAI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void TargetFOV::OnEnable() { StartCoroutine(Look()); }

pd::Routine TargetFOV::Look() {
  while (!SideSighting()) co_await pd::WaitForSeconds(1.0);
  reported_ = true;
  if (MTargetEnemeyAI* ai = enemyAI.get()) ai->OnHit();
}

bool TargetFOV::SideSighting() {
  pd::GameObject* officer = combat::Officer();
  if (!officer) return false;
  const pd::Vector3 from = transform()->position();
  // Towards a point one unit above the officer's position, so the ray does not run to his origin.
  const pd::Vector3 dir = officer->transform().position() + pd::Vector3::up() - from;
  const float angle = pd::Vector3::Angle(dir, transform()->forward());
  MTargetEnemeyAI* ai = enemyAI.get();
  pd::GameObject& self = ai ? *ai->gameObject() : *gameObject();
  pd::RaycastHit hit;
  if (!combat::FirstHitPast(self, from, dir.normalized(), dir.magnitude(), 100.f, ignoreMask,
                            pd::QueryTriggerInteraction::Ignore, hit))
    return false;
  // The first thing hit must be the player. An angle of 75 is 15 off the side and passes; 130 is
  // 40 off and fails, as do exactly 60 and 120.
  return hit.collider->gameObject()->CompareTag("Player") && std::fabs(90.f - angle) < 30.f;
}

}  // namespace game
