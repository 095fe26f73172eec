/*
 * Sorts corpses by template name into switched-off holder objects and leaves the making, taking
 * and returning to WeaponPools. Holders are created on the first Fill or Take for a name and found
 * again by a linear search.
 */
#include "pedestrians/CorpsePool.h"

#include "platform/core/Engine.h"
#include "weapons/WeaponPools.h"

namespace game {

void CorpsePool::Awake() { manager = pd::Ref<CorpsePool>(this); }

void CorpsePool::OnDestroy() {
  // A later pool may have taken over the shared reference, which must then stay.
  if (manager.get().get() == this) manager = pd::Ref<CorpsePool>();
}

pd::GameObject* CorpsePool::HolderOf(const std::string& corpse, bool make) {
  for (Holder& h : holders_)
    if (h.corpse == corpse) return h.waiting.get();
  if (!make) return nullptr;
  pd::GameObject* waiting = engine().CreateObject(corpse + " waiting", gameObject());
  waiting->SetActive(false);
  holders_.push_back({corpse, pd::Ref<pd::GameObject>(waiting)});
  return waiting;
}

void CorpsePool::Fill(const std::string& corpse, int count) {
  WeaponPools::Fill(engine(), HolderOf(corpse, true), corpse, count);
}

pd::GameObject* CorpsePool::Take(const std::string& corpse, const pd::Vector3& pos, const pd::Quaternion& rot) {
  // Checked before HolderOf, so an unknown name does not leave an empty holder behind.
  if (!engine().HasPrefab(corpse)) return nullptr;
  return WeaponPools::Take(engine(), HolderOf(corpse, true), corpse, pos, rot);
}

void CorpsePool::GiveBack(pd::GameObject* corpse) {
  if (!corpse) return;
  // A corpse keeps its template's name, which names its holder.
  pd::GameObject* waiting = HolderOf(corpse->name, false);
  if (!waiting) {
    engine().Destroy(corpse);
    return;
  }
  WeaponPools::GiveBack(corpse, waiting);
}

}  // namespace game
