/*
 * Watches for the officer and starts the fight when he is seen. Look repeats SeesOfficer every
 * `wait` seconds, then enables the fighting component, stops the patrol and switches itself off,
 * so each enabling leads to one sighting at most. The last direction, angle, hit and distance stay
 * in members.
 */
#include "combat/MEnemyFOV.h"

#include "combat/CombatRules.h"
#include "combat/EnemyHitBehvaior.h"
#include "combat/MTargetEnemeyAI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
constexpr float kSightRange = 100.f;
constexpr float kHalfCone = 60.f;
constexpr float kCloseRange = 20.f;

}  // namespace

void MEnemyFOV::OnEnable() { StartCoroutine(Look()); }

pd::Routine MEnemyFOV::Look() {
  while (!SeesOfficer()) co_await pd::WaitForSeconds(wait);
  if (EnemyHitBehvaior* fight = enemyAI.get()) fight->SetEnabled(true);
  // The fight's OnEnable turns the patrol off too; this also covers a guard whose `enemyAI` is
  // empty.
  if (MTargetEnemeyAI* ai = mTargetAI.get()) ai->SetEnabled(false);
  SetEnabled(false);
}

bool MEnemyFOV::SeesOfficer() {
  pd::GameObject* officer = combat::Officer();
  if (!officer) return false;
  pd::GameObject* eye = rayPoint.get();
  const pd::Vector3 from = eye ? eye->transform().position() : transform()->position() + pd::Vector3::up() * 1.6f;
  const pd::Vector3 chest = officer->transform().position() + pd::Vector3::up();
  const float chestDistance = pd::Vector3::Distance(chest, from);
  dir = (chest - from).normalized();
  const pd::Vector3 fwd = transform()->forward();
  // Measured from the way the body faces, not the eye object. Without a usable direction the
  // officer counts as straight ahead.
  angle = fwd.sqrMagnitude() > 0.f && dir.sqrMagnitude() > 0.f ? pd::Vector3::Angle(fwd, dir) : 0.f;
  // `ignoreMask` is passed as the ray's layer mask, so it holds the layers the ray tests.
  if (!combat::FirstHitPast(*gameObject(), from, dir, chestDistance, kSightRange, ignoreMask,
                            pd::QueryTriggerInteraction::Ignore, hit))
    return false;
  pd::GameObject* seen = hit.collider->gameObject();
  if (!seen->CompareTag("Player") && !seen->CompareTag("CarPlayer") && !seen->CompareTag("PolicePlayer")) return false;
  Mydistance = pd::Vector3::Distance(transform()->position(), officer->transform().position());
  // At 50 away he is seen at 45 degrees but not at 70; at 15 he is noticed even from behind.
  return Mydistance < kSightRange && (angle < kHalfCone || Mydistance < kCloseRange);
}

}  // namespace game
