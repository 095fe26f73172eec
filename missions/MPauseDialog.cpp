/*
 * Stops play while the pause dialog is up and leads back to the game or to another scene. Enabling
 * stops play before it asks for the ad; ResumeGam undoes the stop and hides the dialog, while
 * Restart and GoHome leave the mission through a scene load. The hub's dialog canvas is hidden
 * whenever this dialog is disabled, whichever way that happens.
 */
#include "missions/MPauseDialog.h"

#include "core/ZirodaController.h"
#include "missions/ModalPlay.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdManager.h"

namespace game {

namespace {
void HideDialogCanvas() {
  // Does nothing when the hub or its canvas is gone, which matters because OnDisable calls this
  // too.
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(false);
}
}  // namespace

void MPauseDialog::OnEnable() {
  modal::StopPlay();
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowInterstitial();
}

void MPauseDialog::OnDisable() { HideDialogCanvas(); }

void MPauseDialog::ResumeGam() {
  // Play has to be set going here: OnDisable hides the canvas but does not resume play.
  modal::ResumePlay();
  gameObject()->SetActive(false);
  HideDialogCanvas();
}

void MPauseDialog::Restart() { modal::LeaveMissionAndLoad(engine().activeScene()); }

void MPauseDialog::GoHome() { modal::LeaveMissionAndLoad(homeScene); }

const pd::MethodTable& MPauseDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"ResumeGam", &MPauseDialog::ResumeGam},
                                                             {"Restart", &MPauseDialog::Restart},
                                                             {"GoHome", &MPauseDialog::GoHome}});
  return table;
}

}  // namespace game
