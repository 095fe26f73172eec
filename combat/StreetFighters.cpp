/*
 * Fills the street spots with fighters when enabled and then refills vacant ones from a periodic
 * loop. Spot::current links the parts: Place writes it, Keep reads it to find who is gone, and
 * present counts those still active in the scene.
 */
#include "combat/StreetFighters.h"

#include "combat/CombatRules.h"
#include "combat/MEnemyAI.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/WaypointGroup.h"
#include "core/MGameManager.h"
#include "platform/core/Engine.h"

namespace game {

int StreetFighters::present() const {
  int n = 0;
  for (const Spot& s : spots)
    if (pd::GameObject* go = s.current.get(); go && go->activeInHierarchy()) ++n;
  return n;
}

void StreetFighters::OnEnable() {
  for (Spot& s : spots)
    if (!s.current) Place(s);
  StartCoroutine(Keep());
}

// If nothing could be created, current stays empty and Keep tries again on a later check. A
// fighter with both behaviours gets the route on MEnemyAI alone.
void StreetFighters::Place(Spot& s) {
  pd::GameObject* go = engine().Instantiate(s.fighter, s.position, pd::Quaternion::Euler(0, s.yaw, 0), nullptr);
  s.current = pd::Ref<pd::GameObject>(go);
  if (!go) return;
  // Named apart from a job's or a script's fighters of the same template.
  go->name = "Street" + go->name;
  if (WaypointGroup* route = s.route.get()) {
    if (auto* gunman = go->GetComponent<MEnemyAI>())
      gunman->SetMe(route);
    else if (auto* member = go->GetComponent<MTargetEnemeyAI>())
      member->SetMe(route);
  }
}

pd::Routine StreetFighters::Keep() {
  for (;;) {
    co_await pd::WaitForSeconds(checkEvery);
    if (MGameManager::Instance().isInMission) continue;
    pd::GameObject* officer = combat::Officer();
    if (!officer) continue;
    const pd::Vector3 at = officer->transform().position();
    for (Spot& s : spots) {
      pd::GameObject* go = s.current.get();
      if (go && go->activeInHierarchy()) continue;
      // Measured from the spot, not from where the fighter fell. With 120 the limit is 14400, so
      // an officer 100 away (10000) holds the return back.
      if (pd::Vector3::SqrDistance(at, s.position) < comeBackDistance * comeBackDistance) continue;
      // A fighter who is merely inactive still exists; he must go before Place overwrites the link
      // to him.
      if (go) pd::Destroy(go);
      Place(s);
    }
  }
}

}  // namespace game
