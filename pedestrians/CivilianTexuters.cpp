/*
 * Dresses a walker on enable and replaces him with a corpse on death. The drawn id and isMale
 * together name the skin, and InitDeadObj hands both to the corpse so it matches. Death arrives
 * through the Health event, subscribed only while the walker is enabled.
 */
#include "pedestrians/CivilianTexuters.h"

#include "pedestrians/CorpsePool.h"
#include "pedestrians/DeadCivilianTexuters.h"
#include "pedestrians/PedestrianController.h"
#include "pedestrians/TextureManager.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace game {

void CivilianTexuters::OnEnable() {
  // Subscribed ahead of the early returns, so a walker without a texture manager or skins still
  // leaves a corpse.
  if (auto* h = GetComponent<pd::Health>()) h->OnDeath.Subscribe(this, &CivilianTexuters::OnDeath);
  TextureManager* tm = TextureManager::manager.get().get();
  if (!tm) return;
  const auto& skins = isMale ? tm->maleCivilianTexture : tm->femaleCivilianTexture;
  if (skins.empty()) return;
  id = pd::Random::Range(0, static_cast<int>(skins.size()));
  // With no figure set, the walker's own object wears the skin.
  pd::GameObject* figure = smr.get() ? smr.get() : gameObject();
  tm->AssignSkin(figure, id, isMale);
}

void CivilianTexuters::OnDisable() {
  if (auto* h = GetComponent<pd::Health>()) h->OnDeath.Unsubscribe(this, &CivilianTexuters::OnDeath);
}

pd::GameObject* CivilianTexuters::InitDeadObj() {
  if (deadObj.empty() || !engine().HasPrefab(deadObj)) return nullptr;
  CorpsePool* pool = CorpsePool::manager.get().get();
  // Without a pool a fresh corpse is made from the template.
  pd::GameObject* corpse = pool ? pool->Take(deadObj, transform()->position(), transform()->rotation())
                                : engine().Instantiate(deadObj, transform()->position(), transform()->rotation());
  if (!corpse) return nullptr;
  if (auto* dead = corpse->GetComponent<DeadCivilianTexuters>()) {
    dead->walker = pd::Ref<pd::GameObject>(gameObject());
    // Passes on the stored id; a new draw could give the corpse another skin.
    dead->AssignTexture(id, isMale);
  }
  return corpse;
}

void CivilianTexuters::OnDeath(pd::Vector3, pd::Vector3, pd::GameObject*) {
  // Comes first because the corpse takes its position and rotation from the walker, who leaves the
  // spot in the next step.
  InitDeadObj();
  // The walker himself goes back to the traffic's pool; the corpse stays.
  if (auto* walk = GetComponent<PedestrianController>()) walk->BackToTraffic();
}

const pd::MethodTable& CivilianTexuters::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"InitDeadObj", &CivilianTexuters::InitDeadObjByName}});
  return table;
}

}  // namespace game
