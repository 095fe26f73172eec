/*
 * Listens for the end of a hunt and, when the officer was busted, shows the notice and moves him
 * to the station. TakeBack decides what to move: the vehicle he sits in, found through the camera
 * that follows it, or else the officer himself. An escape passes through OnHuntEnded without
 * effect.
 */
#include "police/OfficerBusted.h"

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/MPoliceController.h"

namespace game {

namespace {

void PutVehicle(pd::GameObject* vehicle, pd::Vector3 at, pd::Quaternion facing) {
  at.y = vehicle->transform().position().y;  // its ride height over the street
  // A wheeled vehicle is placed through its own reset; the steps below serve one without that
  // component.
  if (auto* wheels = vehicle->GetComponent<pd::WheeledVehicle>()) {
    wheels->ResetPose(at, facing);
    return;
  }
  vehicle->transform().SetPositionAndRotation(at, facing);
  if (auto* body = vehicle->GetComponent<pd::Rigidbody>()) {
    // The body gets the same pose as the transform, and a body that is not kinematic also loses
    // its speed, so it does not roll on from the station.
    body->MovePosition(at);
    body->MoveRotation(facing);
    if (!body->isKinematic) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
}

}  // namespace

void OfficerBusted::OnEnable() { MPoliceController::OnHuntEnded.Subscribe(this, &OfficerBusted::OnHuntEnded); }

void OfficerBusted::OnDisable() { MPoliceController::OnHuntEnded.Unsubscribe(this, &OfficerBusted::OnHuntEnded); }

void OfficerBusted::OnHuntEnded(bool busted) {
  if (!busted) return;
  if (pd::GameObject* n = notice.get()) {
    n->SetActive(true);
    // A second bust while the notice is up starts its time afresh instead of letting the first
    // timer hide it early.
    CancelInvoke("HideNotice");
    Invoke("HideNotice", showSeconds);
  }
  TakeBack();
}

void OfficerBusted::TakeBack() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* at = station.get();
  if (!hub || !at) return;
  hub->Busting(false);  // the bust is over; no bar goes on filling at the station
  const pd::Vector3 p = at->transform().position();
  pd::GameObject* vehicle = nullptr;
  if (hub->isPlayerInCar && hub->carCamera) vehicle = hub->carCamera->playerCar.get();
  else if (hub->isPlayerOnBike && hub->bikeCamera) vehicle = hub->bikeCamera->target.get();
  if (vehicle) {
    // The offset is along the world's axes, whichever way the station faces: a station at x 100, z
    // 50 with the default offset puts the vehicle at x 92, z 55.
    PutVehicle(vehicle, p + vehicleOffset, pd::Quaternion::Euler(0, vehicleYaw, 0));
    return;
  }
  if (pd::GameObject* officer = hub->player.get()) {
    // An officer with a locomotion component is moved through it, otherwise by his transform.
    if (auto* walker = officer->GetComponent<pd::CharacterLocomotion>())
      walker->SetPositionAndRotation(p, at->transform().rotation());
    else
      officer->transform().SetPositionAndRotation(p, at->transform().rotation());
  }
}

void OfficerBusted::HideNotice() {
  if (pd::GameObject* n = notice.get()) n->SetActive(false);
}

const pd::MethodTable& OfficerBusted::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"HideNotice", &OfficerBusted::HideNotice}});
  return table;
}

}  // namespace game
