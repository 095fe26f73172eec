#include "combat/MEnemyFOV.h"

#include <array>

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

// The first collider along the ray that is not the character's own.
bool FirstHit(pd::GameObject& self, const pd::Vector3& from, const pd::Vector3& dir, int mask, pd::RaycastHit& out) {
  std::array<pd::RaycastHit, 8> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, dir, hits, kSightRange, mask, pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider || combat::IsOwn(self, *h.collider->gameObject())) continue;
    out = h;
    return true;
  }
  return false;
}
}  // namespace

void MEnemyFOV::OnEnable() { StartCoroutine(Look()); }

pd::Routine MEnemyFOV::Look() {
  while (!SeesOfficer()) co_await pd::WaitForSeconds(wait);
  if (EnemyHitBehvaior* fight = enemyAI.get()) fight->SetEnabled(true);
  if (MTargetEnemeyAI* ai = mTargetAI.get()) ai->SetEnabled(false);
  SetEnabled(false);
}

bool MEnemyFOV::SeesOfficer() {
  pd::GameObject* officer = combat::Officer();
  if (!officer) return false;
  pd::GameObject* eye = rayPoint.get();
  const pd::Vector3 from = eye ? eye->transform().position() : transform()->position() + pd::Vector3::up() * 1.6f;
  const pd::Vector3 chest = officer->transform().position() + pd::Vector3::up();
  dir = (chest - from).normalized();
  const pd::Vector3 fwd = transform()->forward();
  angle = fwd.sqrMagnitude() > 0.f && dir.sqrMagnitude() > 0.f ? pd::Vector3::Angle(fwd, dir) : 0.f;
  if (!FirstHit(*gameObject(), from, dir, ignoreMask, hit)) return false;
  pd::GameObject* seen = hit.collider->gameObject();
  if (!seen->CompareTag("Player") && !seen->CompareTag("CarPlayer") && !seen->CompareTag("PolicePlayer")) return false;
  Mydistance = pd::Vector3::Distance(transform()->position(), officer->transform().position());
  return Mydistance < kSightRange && (angle < kHalfCone || Mydistance < kCloseRange);
}

}  // namespace game
