/*
 * Hands a train over to the officer and back. Entering and leaving swap the camera's anchor
 * offset, SetControl stops the automatic running in both directions, and GiveBack alone starts it
 * again.
 */
#include "vehicles/TrainDriveSource.h"

#include "core/ZirodaController.h"
#include "platform/character/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/RailFollower.h"

namespace game {

TrainDriveSource::TrainDriveSource() {
  officerIn = OfficerIn::OnFoot;
  setsOfficerIn = false;
  farDistance = 100.f;
  midWait = 5.f;
  releaseDelay = 0.f;
  drivingEvent = "DrivingTrain";
}

void TrainDriveSource::EnteredVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnteredVehicle(character);
  SetCameraOffset(true);
}

void TrainDriveSource::ExitVehicle(pd::GameObject* character) {
  VehicleDriveSource::ExitVehicle(character);
  SetCameraOffset(false);
}

void TrainDriveSource::SetCameraOffset(bool cab) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* rig = hub ? hub->playerCamera.get() : nullptr;
  auto* cam = rig ? rig->GetComponent<pd::CameraController>() : nullptr;
  if (!cam) return;
  if (cab) {
    // The offset is saved on getting in, so leaving restores whatever the camera had. Calls must
    // alternate: two with true in a row would save the cab offset as the on-foot one.
    footOffset_ = cam->anchorOffset;
    cam->anchorOffset = kCabCameraOffset;
  } else {
    cam->anchorOffset = footOffset_;
  }
}

void TrainDriveSource::SetControl(bool driving) {
  // Recorded before the train is looked up, so isDriven() is right even with no train set.
  driven_ = driving;
  pd::RailFollower* t = train.get();
  if (!t) return;
  t->ReleaseInputs();
  t->canControl = driving;
  // Left standing until the officer is far from it.
  t->autoDrive = false;
}

void TrainDriveSource::GiveBack() {
  // The train stays on its line and runs it by itself again.
  if (pd::RailFollower* t = train.get()) t->autoDrive = true;
}

}  // namespace game
