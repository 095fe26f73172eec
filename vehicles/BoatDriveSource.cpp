#include "vehicles/BoatDriveSource.h"

#include "platform/vehicle/BoatController.h"

namespace game {

BoatDriveSource::BoatDriveSource() {
  officerIn = OfficerIn::Boat;
  farDistance = 50.f;
  releaseDelay = 0.f;
  drivingEvent = "DrivingBoat";
}

void BoatDriveSource::SetControl(bool driving) {
  auto* boat = GetComponent<pd::BoatController>();
  if (!boat) return;
  if (!driving) boat->ReleaseInputs();
  boat->canControl = driving;
  boat->externalController = false;
  if (driving) boat->StartEngine();
}

}  // namespace game
