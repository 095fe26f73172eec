/*
 * Supplies the opening that subclasses start by calling OpenCutScene from their SetUpJob.
 */
#include "mission_kinds/elimination/CutSceneJob.h"

#include "core/ZirodaController.h"

namespace game {

void CutSceneJob::OpenCutScene() {
  if (pd::GameObject* cut = cutSceneObj.get()) cut->SetActive(true);
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->DisableOrEnablePlayer(false);
}

void CutSceneJob::OnStatementShown(int index) {
  pd::AudioSource* src = audioSource.get();
  // A statement without a clip of its own leaves the source as it is.
  if (!src || index < 0 || index >= static_cast<int>(clips.size())) return;
  src->clip = clips[static_cast<size_t>(index)];
  src->Play();
}

void CutSceneJob::OnIntroEnded() {
  if (pd::GameObject* cut = cutSceneObj.get()) cut->SetActive(false);
}

// Hidden here too, in case the job is torn down before its intro has ended.
void CutSceneJob::TearDownJob() {
  if (pd::GameObject* cut = cutSceneObj.get()) cut->SetActive(false);
}

}  // namespace game
