#include "core/IntroEndCutScene.h"

#include "core/RecordKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void IntroEndCutScene::Start() {
  if (pd::PlayerRecord::HasKey(keys::IntroSim)) EndCutScene();
}

void IntroEndCutScene::EndCutScene() {
  if (pd::GameObject* c = cutScene.get()) c->SetActive(false);
  for (auto& r : objectsToActivate)
    if (pd::GameObject* go = r.get()) go->SetActive(true);
  pd::PlayerRecord::SetInt(keys::IntroSim, keys::IntroSimValue);
}

const pd::MethodTable& IntroEndCutScene::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"EndCutScene", &IntroEndCutScene::EndCutScene}});
  return table;
}

}  // namespace game
