/*
 * Stops play while the death dialog is up and carries out the player's choice. RefillHealth leads
 * through an ad request to Revive, which picks a way back for boat, aircraft or foot. ResumeGame
 * and CloseDialog both finish in CloseAfterDelay, but only CloseDialog ends the job and raises
 * OnMissionFailed. Restart and GoHome leave the mission by loading a scene.
 */
#include "missions/MDeadDialog.h"

#include "core/Hub.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "missions/ModalPlay.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

namespace {

// Takes whatever the player is parented to as his vehicle; nullptr when he has no parent.
pd::GameObject* PlayerVehicle(ZirodaController* hub) {
  pd::GameObject* p = hub ? hub->player.get() : nullptr;
  pd::Transform* parent = p ? p->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// Sends the vehicle its recovery step, then makes sure it is active and moved by physics again.
void SetVehicleGoing(pd::GameObject* vehicle, std::string_view step) {
  if (!vehicle) return;
  vehicle->SendMessage(step);
  vehicle->SetActive(true);
  if (auto* body = vehicle->GetComponent<pd::Rigidbody>()) body->isKinematic = false;
}

// Full health, back at the spawn point, alive again.
void RespawnOfficer(ZirodaController* hub) {
  if (!hub) return;
  // Health is filled before he is made active, so he does not come back with none. The player is
  // fetched again after Respawn rather than kept from before it.
  if (pd::GameObject* p = hub->player.get())
    if (auto* health = p->GetComponent<pd::Health>()) health->ResetToFull();
  hub->Respawn();
  if (pd::GameObject* p = hub->player.get()) p->SetActive(true);
  hub->isPlayerAlive = true;
}

}  // namespace

void MDeadDialog::OnEnable() { modal::StopPlay(); }

void MDeadDialog::OnDisable() { ad_.Cancel(); }

void MDeadDialog::RefillHealth() {
  // The callback may run after the dialog is gone; the reference then gives null, where a raw
  // pointer would dangle.
  pd::Ref<MDeadDialog> self(this);
  ad_.Request([self] {
    if (MDeadDialog* d = self.get()) d->Revive();
  });
}

void MDeadDialog::Revive() {
  ZirodaController* hub = Hub();
  if (!hub) return;
  // Boat is tested before flying, so it wins if both flags are set. Neither vehicle branch calls
  // RespawnOfficer; recovery is left to the message sent to the vehicle.
  if (hub->isPlayerInBoat) {
    ResumeGame();
    SetVehicleGoing(PlayerVehicle(hub), "SetFakePlayer");
  } else if (hub->isPlayerFlying) {
    ResumeGame();
    if (pd::FlyingCamera* cam = hub->heliCamera.get()) cam->gameObject()->SendMessage("ResetTransform");
    SetVehicleGoing(PlayerVehicle(hub), "ResetDeadDelayed");
  } else {
    RespawnOfficer(hub);
    ResumeGame();
  }
}

void MDeadDialog::ResumeGame() {
  modal::ResumePlay();
  // Play resumes now, while the dialog stays up for kCloseDelay.
  StartCoroutine(CloseAfterDelay());
}

pd::Routine MDeadDialog::CloseAfterDelay() {
  co_await pd::WaitForSeconds(kCloseDelay);
  // Looked up after the wait, so it acts on the player's parent at that moment and not on an
  // earlier one.
  if (pd::GameObject* vehicle = PlayerVehicle(Hub())) vehicle->SetActive(true);
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(false);
  gameObject()->SetActive(false);
}

void MDeadDialog::CloseDialog() {
  modal::ResumePlay();
  MGameManager::Instance().ResetAllValues();
  // The job ends as a failure does: no countdown left running, no giver named, no indicators.
  if (ZirodaController* hub = Hub()) {
    if (pd::GameObject* t = hub->timer.get()) t->SetActive(false);
    if (pd::GameObject* help = hub->objectHelpButton.get()) help->SetActive(false);
    // With no giver named, MParkingPoint no longer accepts a delivery.
    hub->currentActiveMisson.clear();
    hub->DestroyIndicators();
    RespawnOfficer(hub);
  }
  StartCoroutine(CloseAfterDelay());
  // Raised after the hub is cleared and the officer is back. StolenCar and TrainingVehicle answer
  // it by destroying their objects without reporting another failure.
  OnMissionFailed.Raise();
}

void MDeadDialog::Restart() { modal::LeaveMissionAndLoad(engine().activeScene()); }

void MDeadDialog::GoHome() { modal::LeaveMissionAndLoad("MainMenu"); }

const pd::MethodTable& MDeadDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"RefillHealth", &MDeadDialog::RefillHealth},
                                                             {"ResumeGame", &MDeadDialog::ResumeGame},
                                                             {"CloseDialog", &MDeadDialog::CloseDialog},
                                                             {"Restart", &MDeadDialog::Restart},
                                                             {"GoHome", &MDeadDialog::GoHome}});
  return table;
}

}  // namespace game
