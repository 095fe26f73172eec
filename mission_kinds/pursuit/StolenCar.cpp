/*
 * Follows one car from being parked to being delivered or lost. Update polls the hub until the car
 * camera's car is this object, then reports it once. When the car is disabled, OnDisable weighs
 * isDone, removedByOutcome_ and the state of the owning job to tell a loss from a plain removal.
 */
#include "mission_kinds/pursuit/StolenCar.h"

#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "missions/JobCutShort.h"
#include "missions/MCarStollenDealer.h"
#include "platform/core/Engine.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

void StolenCar::Subscribe(bool on) {
  ListenForJobCutShort(this, &StolenCar::OnDisableMe, on);
}

void StolenCar::OnEnable() {
  removedByOutcome_ = false;
  Subscribe(true);
}

void StolenCar::OnDisable() {
  Subscribe(false);
  if (isDone || removedByOutcome_ || !MGameManager::Instance().isInMission) return;
  // Only the running job that made it fails; a car of a job already over fails nothing.
  pd::Component* owner = job.get();
  // The reference is empty once the owner is gone, and a job that is switched off counts as over.
  if (!owner || !owner->isActiveAndEnabled()) return;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionFailed();
}

void StolenCar::Update() {
  if (taken_) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::CarCamera* cam = hub ? hub->carCamera.get() : nullptr;
  if (hub && hub->isPlayerInCar && cam && cam->playerCar.get() == gameObject()) UpdateStolenCar();
}

void StolenCar::UpdateStolenCar() {
  // Ends the polling in Update. OnEnable does not clear it, so switching the car off and on does
  // not report it again.
  taken_ = true;
  if (auto* marker = GetComponent<pd::MinimapMarker>()) pd::Destroy(marker);
  if (MCarStollenDealer* giver = MCarStollenDealer::Instance.get().get()) giver->UpdateMissionProgress();
}

void StolenCar::OnDisableMe() {
  // Must come before Destroy, since OnDisable reads it while the car is being removed.
  removedByOutcome_ = true;
  pd::Destroy(gameObject());
}

const pd::MethodTable& StolenCar::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"UpdateStolenCar", &StolenCar::UpdateStolenCar},
                                                             {"OnDisableMe", &StolenCar::OnDisableMe}});
  return table;
}

}  // namespace game
