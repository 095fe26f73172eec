/*
 * Hands out pooled objects and takes them back, with each pool's child list as the store: being a
 * child means being free. TakeRocket goes through Take, counts the misses and names the shooter,
 * while GiveBack and Fill leave inactive children for later calls.
 */
#include "weapons/WeaponPools.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "weapons/ProjectileMoveScript.h"

namespace game {

pd::GameObject* WeaponPools::Take(pd::Engine& e, pd::GameObject* pool, const std::string& prefab,
                                  const pd::Vector3& pos, const pd::Quaternion& rot, bool* created) {
  if (created) *created = false;
  if (pool && pool->transform().childCount() > 0) {
    pd::GameObject* go = pool->transform().GetChild(0)->gameObject();
    // Unparenting is what takes the object out of the pool; left there, GetChild(0) could give it
    // out twice.
    go->transform().SetParent(nullptr);
    go->transform().SetPositionAndRotation(pos, rot);
    // Activated last, so that it doesn't come alive at its old place.
    go->SetActive(true);
    return go;
  }
  if (created) *created = true;
  return e.Instantiate(prefab, pos, rot);
}

pd::GameObject* WeaponPools::TakeRocket(const pd::Vector3& pos, const pd::Quaternion& rot, pd::GameObject* shooter) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return nullptr;
  bool created = false;
  pd::GameObject* go = Take(hub->engine(), hub->redRocketObjectPool.get(), hub->rocketPrefabe, pos, rot, &created);
  if (created) ++rocketsCreated.get();
  // A reused rocket forgets who fired it last.
  if (go)
    if (auto* flight = go->GetComponent<ProjectileMoveScript>()) flight->shooter = pd::Ref<pd::GameObject>(shooter);
  return go;
}

void WeaponPools::GiveBack(pd::GameObject* go, pd::GameObject* pool) {
  if (!go) return;
  if (go->activeSelf()) go->SetActive(false);
  // Without a pool the object keeps its parent and merely stays inactive.
  if (pool) go->transform().SetParent(&pool->transform());
}

void WeaponPools::Fill(pd::Engine& e, pd::GameObject* pool, const std::string& prefab, int count) {
  if (!pool || !e.HasPrefab(prefab)) return;
  for (int i = 0; i < count; ++i) {
    pd::GameObject* go = e.Instantiate(prefab, &pool->transform());
    if (!go) return;
    go->SetActive(false);
  }
}

}  // namespace game
