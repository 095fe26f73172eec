#include "vehicles/BikeDriveSource.h"

#include "platform/vehicle/BikeController.h"
#include "vehicles/MyBiker.h"

namespace game {

BikeDriveSource::BikeDriveSource() {
  officerIn = OfficerIn::Bike;
  farDistance = 50.f;
  releaseDelay = 0.f;
  drivingEvent = "DrivingBike";
}

void BikeDriveSource::SetControl(bool driving) {
  auto* bike = GetComponent<pd::BikeController>();
  if (!bike) return;
  if (!driving) bike->ReleaseInputs();
  bike->canControl = driving;
  bike->externalController = false;
  if (driving) bike->StartEngine();
  if (auto* biker = GetComponent<MyBiker>()) biker->SetRider(driving ? m_Character.get() : nullptr);
}

}  // namespace game
