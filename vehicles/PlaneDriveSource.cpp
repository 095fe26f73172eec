/*
 * Sets an aeroplane's driving values and switches its stick, inputs and engine as the officer gets
 * in or out.
 */
#include "vehicles/PlaneDriveSource.h"

#include "platform/vehicle/AeroplaneController.h"
#include "vehicles/Airplane.h"

namespace game {

PlaneDriveSource::PlaneDriveSource() {
  officerIn = OfficerIn::Plane;
  farDistance = 50.f;
  releaseDelay = 10.f;
  drivingEvent = "DrivingPlane";
}

void PlaneDriveSource::SetControl(bool driving) {
  // The stick is the officer's while he flies.
  if (auto* stick = GetComponent<Airplane>()) stick->SetEnabled(driving);
  auto* plane = GetComponent<pd::AeroplaneController>();
  if (!plane) return;
  plane->ReleaseInputs();
  plane->canControl = driving;
  // Getting out closes the throttle but leaves engineRunning as it was.
  if (driving) plane->engineRunning = true;
  else plane->SetThrottle(0.f);
}

}  // namespace game
