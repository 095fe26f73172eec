/*
 * Shows and clears the two cut-scenes for the jobs built on this class, and returns control to the
 * job by method name when the end message has had its time.
 */
#include "mission_kinds/pursuit/BustJob.h"

#include "core/MessageDialog.h"
#include "core/SetActive.h"
#include "platform/core/Engine.h"

namespace game {

void BustJob::ShowOpeningCutScene() { SetActive(cutScene, true); }

void BustJob::OnIntroEnded() {
  pd::GameObject* cut = cutScene.get();
  if (!cut) return;
  // A hidden cut-scene can be shown again by a later run; a destroyed one cannot.
  if (disableCutScene) {
    cut->SetActive(false);
  } else {
    pd::Destroy(cut);
    cutScene.reset();
  }
}

void BustJob::ShowEndCutScene(const char* message, const char* done) {
  SetActive(endCutScene, true);
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowGeneralMessage(message, kEndCutSceneSeconds);
  Invoke(done, kEndCutSceneSeconds);
}

void BustJob::HideEndCutScene() { SetActive(endCutScene, false); }

}  // namespace game
