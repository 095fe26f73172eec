/*
 * Uses ended_ as a latch between the job's outcome events and OnDisable: once it is set, losing
 * the vehicle no longer reports a failure. OnEnable clears the latch and subscribes, and OnDisable
 * unsubscribes before it decides.
 */
#include "mission_kinds/pursuit/TrainingVehicle.h"

#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "missions/JobCutShort.h"
#include "missions/MMissionPassed.h"
#include "missions/MissionFailedDialog.h"
#include "platform/core/Engine.h"

namespace game {

void TrainingVehicle::Subscribe(bool on) {
  ListenForJobCutShort(this, &TrainingVehicle::OnDisableMe, on);
  // Passing or failing only sets the latch and leaves the vehicle standing; the three cut-short
  // events above also destroy it.
  for (pd::Event<>* e : {&MMissionPassed::MissionPassedEvent, &MissionFailedDialog::OnMissionFailed}) {
    if (on) e->Subscribe(this, &TrainingVehicle::JobEnded);
    else e->Unsubscribe(this, &TrainingVehicle::JobEnded);
  }
}

void TrainingVehicle::OnEnable() {
  ended_ = false;
  Subscribe(true);
}

void TrainingVehicle::OnDisable() {
  Subscribe(false);
  if (ended_ || !MGameManager::Instance().isInMission) return;
  // The vehicle has already unsubscribed, so JobEnded can no longer set this.
  ended_ = true;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionFailed();
}

void TrainingVehicle::JobEnded() { ended_ = true; }

void TrainingVehicle::OnDisableMe() {
  // Set first, so the OnDisable that follows from Destroy stays silent.
  ended_ = true;
  pd::Destroy(gameObject());
}

const pd::MethodTable& TrainingVehicle::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"OnDisableMe", &TrainingVehicle::OnDisableMe},
                                                             {"JobEnded", &TrainingVehicle::JobEnded}});
  return table;
}

}  // namespace game
