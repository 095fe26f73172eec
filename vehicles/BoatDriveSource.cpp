/*
 * Configures the shared drive source for boats and hands control to the boat controller where
 * there is one.
 */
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
  if (auto* boat = GetComponent<pd::BoatController>()) HandOver(*boat, driving);
}

}  // namespace game
