#pragma once
// The hub's pools of rockets and effects: parents under which inactive objects wait. A taken object
// is unparented, placed and activated; a returned one is parented back and deactivated. Only an
// empty pool makes a new object from its template; the scene fills each pool when it loads, so a
// steady fight allocates nothing.
#include <string>

#include "platform/core/ClassWide.h"
#include "platform/core/Math.h"

namespace pd {
class Engine;
class GameObject;
}  // namespace pd

namespace game {

class WeaponPools {
 public:
  // Rockets made because the pool was empty (a test and the benchmark read it).
  static inline pd::ClassWide<long> rocketsCreated;

  // A rocket from the hub's `redRocketObjectPool` at `pos`, `rot`, active; from `rocketPrefabe`
  // when the pool is empty. It never strikes `shooter` (nullptr: anything). nullptr without a hub.
  static pd::GameObject* TakeRocket(const pd::Vector3& pos, const pd::Quaternion& rot, pd::GameObject* shooter);
  // The first object waiting under `pool`, or one made from `prefab` when none waits.
  static pd::GameObject* Take(pd::Engine& e, pd::GameObject* pool, const std::string& prefab, const pd::Vector3& pos,
                              const pd::Quaternion& rot, bool* created = nullptr);
  static void GiveBack(pd::GameObject* go, pd::GameObject* pool);
  // Makes `count` objects of `prefab` waiting under `pool` (the scene's load).
  static void Fill(pd::Engine& e, pd::GameObject* pool, const std::string& prefab, int count);
};

}  // namespace game
