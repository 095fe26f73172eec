/*
 * Activates the sleeping vehicles of five hub pools, then deactivates them in a second pass.
 */
#include "vehicles/PoolWarmUp.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "vehicles/MPooler.h"

namespace game {

void PoolWarmUp::Start() {
  std::vector<pd::GameObject*> woken;
  for (PoolName pool : {PoolName::PlayerCarPool, PoolName::HeliPool, PoolName::BoatPool, PoolName::PlanePool,
                        PoolName::JetPackPool}) {
    pd::GameObject* holder = PoolObject(pool);
    if (!holder) continue;
    for (int i = 0; i < holder->transform().childCount(); ++i) {
      pd::GameObject* v = holder->transform().GetChild(i)->gameObject();
      // A vehicle that is already active stays out of the woken list, so the last pass does not
      // switch it off.
      if (v->activeSelf()) continue;
      v->SetActive(true);
      woken.push_back(v);
    }
  }
  for (pd::GameObject* v : woken) v->SetActive(false);
}

}  // namespace game
