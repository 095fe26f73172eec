/*
 * Gives a corpse its skin and a limited stay. Each enable starts the GoAway timer and each disable
 * cancels it, so a pooled corpse gets a full stay every time.
 */
#include "pedestrians/DeadCivilianTexuters.h"

#include "pedestrians/CorpsePool.h"
#include "pedestrians/TextureManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

void DeadCivilianTexuters::AssignTexture(int id, bool isMale) {
  id_ = id;
  isMale_ = isMale;
  TextureManager* tm = TextureManager::manager.get().get();
  if (!tm) return;
  pd::GameObject* figure = smr.get() ? smr.get() : gameObject();
  tm->AssignSkin(figure, id, isMale);
}

void DeadCivilianTexuters::OnEnable() {
  laidOnFrame_ = pd::Time::frameCount();
  // A lifeSeconds of zero or less means the corpse stays until something else removes it.
  if (lifeSeconds > 0.f) Invoke("GoAway", lifeSeconds);
}

// A timer left running could end the next stay early: enabled at 0 s, disabled at 10 and enabled
// at 20, a 30 s corpse would go at 30, not 50.
void DeadCivilianTexuters::OnDisable() { CancelInvoke("GoAway"); }

void DeadCivilianTexuters::GoAway() {
  if (CorpsePool* pool = CorpsePool::manager.get().get()) {
    pool->GiveBack(gameObject());
    return;
  }
  engine().Destroy(gameObject());
}

const pd::MethodTable& DeadCivilianTexuters::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"GoAway", &DeadCivilianTexuters::GoAway}});
  return table;
}

}  // namespace game
