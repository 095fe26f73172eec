#include "weapons/TurretSeat.h"

#include "core/ZirodaController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "weapons/TurretGun.h"

namespace game {

TurretSeat::TurretSeat() {
  officerIn = OfficerIn::Car;
  releaseDelay = 0.f;
}

void TurretSeat::EnteredVehicle(pd::GameObject* character) {
  VehicleDriveSource::EnteredVehicle(character);
  // The camera behind the barrel rather than behind the turret's fixed base.
  ZirodaController* hub = ZirodaController::manager.get().get();
  TurretGun* g = gun.get();
  if (hub && g && g->barrel.get())
    if (pd::CarCamera* cam = hub->carCamera.get()) cam->SetTarget(g->barrel.get());
}

void TurretSeat::SetControl(bool driving) {
  if (TurretGun* g = gun.get()) g->SetEnabled(driving);
}

}  // namespace game
