/*
 * Ends the city intro once, then removes the intro itself. The record is asked twice: the intro's
 * own key makes Start end it at once, and the mission key picks the mission givers or the tutorial
 * job with its car.
 */
#include "core/EndCutScene.h"

#include "core/RecordKeys.h"
#include "core/SetActive.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void EndCutScene::Start() {
  if (pd::PlayerRecord::HasKey(keys::ZirodaIntro)) ActiveObjects();
}

void EndCutScene::ActiveObjects() {
  if (done_) return;
  // Set before any work, so a second call cannot spawn a second car.
  done_ = true;
  pd::PlayerRecord::SetInt(keys::ZirodaIntro, keys::ZirodaIntroValue);
  for (const auto& r : objectActiveAfterCutScene) SetActive(r, true);
  if (pd::PlayerRecord::HasKey(keys::IntroMission)) {
    SetActive(missionDealers, true);
    pd::Destroy(firstMission.get());
    pd::Destroy(entroEndCutScene.get());
  } else {
    if (pd::GameObject* at = spawnPoint.get()) {
      engine().Instantiate(policeCar, at->transform().position(), at->transform().rotation());
    } else {
      pd::Log::Warning("city intro: no spawn point for the tutorial car");
    }
    SetActive(firstMission, true);
  }
  // The parent goes when there is one, taking this object along as its child.
  pd::Transform* parent = transform()->parent();
  pd::Destroy(parent ? parent->gameObject() : gameObject());
}

const pd::MethodTable& EndCutScene::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"ActiveObjects", &EndCutScene::ActiveObjects}});
  return table;
}

}  // namespace game
