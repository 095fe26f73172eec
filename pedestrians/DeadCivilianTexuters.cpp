#include "pedestrians/DeadCivilianTexuters.h"

#include "pedestrians/TextureManager.h"
#include "platform/core/Engine.h"

namespace game {

void DeadCivilianTexuters::AssignTexture(int id, bool isMale) {
  id_ = id;
  isMale_ = isMale;
  TextureManager* tm = TextureManager::manager.get().get();
  if (!tm) return;
  pd::GameObject* figure = smr.get() ? smr.get() : gameObject();
  tm->AssignSkin(figure, id, isMale);
}

void DeadCivilianTexuters::Start() {
  if (lifeSeconds > 0.f) engine().Destroy(gameObject(), lifeSeconds);
}

}  // namespace game
