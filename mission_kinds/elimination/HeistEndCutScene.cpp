/*
 * Switching the object on shows the message and starts a timer by method name; when it fires, the
 * job is completed and the object switches itself off.
 */
#include "mission_kinds/elimination/HeistEndCutScene.h"

#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"

namespace game {

void HeistEndCutScene::OnEnable() {
  done_ = false;
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowGeneralMessage(message, seconds);
  Invoke("Finish", seconds);
}

void HeistEndCutScene::OnDisable() { CancelInvoke(); }

void HeistEndCutScene::Finish() {
  // done_ stays set until the next OnEnable, so a second call cannot complete the job again.
  if (done_) return;
  done_ = true;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionComplete();
  gameObject()->SetActive(false);
}

const pd::MethodTable& HeistEndCutScene::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Finish", &HeistEndCutScene::Finish}});
  return table;
}

}  // namespace game
