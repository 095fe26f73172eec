#pragma once
// The place behind a mounted turret gun. Taking it (Enter) hands the officer the gun: he stands
// behind it and turns with it, the mouse or the right stick turns it, Fire1 fires it, and the car
// camera follows the barrel from behind so the middle of the view is where it points. Leaving
// switches the gun off again; the turret stays where it stands.
#include "platform/core/Ref.h"
#include "vehicles/VehicleDriveSource.h"

namespace game {

class TurretGun;

class TurretSeat : public VehicleDriveSource {
 public:
  pd::Ref<TurretGun> gun;

  TurretSeat();

  void EnteredVehicle(pd::GameObject* character) override;

 protected:
  void SetControl(bool driving) override;
  void GiveBack() override {}  // it stands in the city for good
  bool hasDoor() const override { return false; }
};

}  // namespace game
