#include "combat/TargetFOV.h"

#include <array>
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
  const pd::Vector3 dir = officer->transform().position() + pd::Vector3::up() - from;
  const float angle = pd::Vector3::Angle(dir, transform()->forward());
  std::array<pd::RaycastHit, 8> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, dir.normalized(), hits, 100.f, ignoreMask,
                                             pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    MTargetEnemeyAI* ai = enemyAI.get();
    pd::GameObject& self = ai ? *ai->gameObject() : *gameObject();
    if (!h.collider || combat::IsOwn(self, *h.collider->gameObject())) continue;
    return h.collider->gameObject()->CompareTag("Player") && std::fabs(90.f - angle) < 30.f;
  }
  return false;
}

}  // namespace game
