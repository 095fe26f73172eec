/*
 * Freezes and restores game time and sound around dialogs, and leaves a mission for another scene.
 */
#include "missions/ModalPlay.h"

#include "core/MGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/ui/SceneLoader.h"

namespace game::modal {

void StopPlay() {
  pd::Time::SetTimeScale(0.f);
  pd::AudioListener::volume = 0.f;
}

void ResumePlay() {
  pd::Time::SetTimeScale(1.f);
  pd::AudioListener::volume = MGameManager::Instance().volume;
}

void LeaveMissionAndLoad(std::string_view scene) {
  // Time runs again before the load, or the scale would still be 0.
  ResumePlay();
  MGameManager::Instance().ResetAllValues();
  pd::SceneLoader::Load(scene);
}

}  // namespace game::modal
