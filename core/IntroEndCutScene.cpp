/*
 * Ends the opening cut-scene: hides it, shows the waiting objects and writes the record key. Start
 * takes the same path when the key already exists, so ending twice just repeats the same settings.
 */
#include "core/IntroEndCutScene.h"

#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void IntroEndCutScene::Start() {
  if (pd::PlayerRecord::HasKey(keys::IntroSim)) EndCutScene();
}

void IntroEndCutScene::EndCutScene() {
  SetActive(cutScene, false);
  for (const auto& r : objectsToActivate) SetActive(r, true);
  pd::PlayerRecord::SetInt(keys::IntroSim, keys::IntroSimValue);
}

const pd::MethodTable& IntroEndCutScene::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"EndCutScene", &IntroEndCutScene::EndCutScene}});
  return table;
}

}  // namespace game
