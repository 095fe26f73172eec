/*
 * Handles the end of the countdown: enabling the dialog stops play and reports the failure, and
 * each button leads out of that stop. GetMoreTime and ResumeGame both go through Close, which sets
 * play going and hides the dialog; the first keeps the job with a new time, the second clears the
 * job's state and raises OnMissionFailed. Restart and GoHome leave the mission by loading a scene.
 */
#include "missions/MOutOfTimeDialog.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "missions/ModalPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/sdk/Attribution.h"

namespace game {

void MOutOfTimeDialog::OnEnable() {
  modal::StopPlay();
  int number = pd::PlayerRecord::GetInt(keys::M_Num);
  // The job number is part of the event's name: number 4 is logged as "FailedOutTime_4". The
  // attribution event keeps one name and carries the number as a parameter.
  if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get()) hub->LogEvent("FailedOutTime_" + std::to_string(number));
  pd::Attribution::TrackCustomEvent("FailedOutTime", {{"FailedOutTime", static_cast<long long>(number)}});
}

// A request still waiting for its ad is dropped with the dialog, so hiding it also gives up the
// extra time.
void MOutOfTimeDialog::OnDisable() { ad_.Cancel(); }

void MOutOfTimeDialog::GetMoreTime() {
  // The ad answers later, when the dialog may be gone. The callback therefore holds a Ref and
  // looks it up again instead of keeping a bare this.
  pd::Ref<MOutOfTimeDialog> self(this);
  ad_.Request([self] {
    MOutOfTimeDialog* d = self.get();
    if (!d) return;
    if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->SetTime(3, 0);
    d->Close();
  });
}

void MOutOfTimeDialog::ResumeGame() {
  // Going on without more time gives the job up: it ends as a failure, so the running job and
  // its gunmen leave and the givers come back, instead of waiting for a restart.
  Close();
  MGameManager::Instance().ResetAllValues();
  if (ZirodaController* hub = ZirodaController::manager.get().get()) {
    hub->currentActiveMisson.clear();
    hub->DestroyIndicators();
  }
  // Raised after the values, the active job and the indicators are cleared, so listeners meet a
  // state with no job in it.
  OnMissionFailed.Raise();
}

void MOutOfTimeDialog::Close() {
  modal::ResumePlay();
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(false);
  gameObject()->SetActive(false);
}

void MOutOfTimeDialog::Restart() { modal::LeaveMissionAndLoad(engine().activeScene()); }

void MOutOfTimeDialog::GoHome() { modal::LeaveMissionAndLoad("MainMenu"); }

const pd::MethodTable& MOutOfTimeDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"GetMoreTime", &MOutOfTimeDialog::GetMoreTime},
                                                             {"ResumeGame", &MOutOfTimeDialog::ResumeGame},
                                                             {"Restart", &MOutOfTimeDialog::Restart},
                                                             {"GoHome", &MOutOfTimeDialog::GoHome}});
  return table;
}

}  // namespace game
