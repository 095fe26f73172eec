#pragma once
// The drive source of the tank. While the officer drives, the tank controller takes his inputs
// (the hub counts him as in a car, so the car camera follows), the tank's fire button shows and
// "Fire1" or the button fires the cannon: Fire() sends "Fire" to the turret, where the cannon
// component sits, and raises onFire. 50 m behind him the tank goes back under the car pool (a tank
// the car spawner placed is taken back through its pooler, so its count is given back too); its
// spawn point is let go at once when it is disabled.
#include "platform/core/Event.h"
#include "vehicles/VehicleDriveSource.h"

namespace game {

class TankDriveSource : public VehicleDriveSource {
 public:
  // The turret (the cannon's object) and the points at its muzzle the cannon fires from.
  pd::Ref<pd::GameObject> turret, firePoint, fireRotation, orgionalFireRotation;
  pd::Ref<pd::Component> cannon;  // on the turret; switched on while the officer drives
  pd::Event<> onFire;

  TankDriveSource();

  void EnterVehicle(pd::GameObject* character) override;
  void EnteredVehicle(pd::GameObject* character) override;
  void ExitVehicle(pd::GameObject* character) override;
  void Update() override;

  // Fires the cannon once (only while the officer is in). True when a cannon took the shot.
  bool Fire();
  int shotsFired() const { return shots_; }

  const pd::MethodTable& Methods() const override;

 protected:
  void SetControl(bool driving) override;
  void GiveBack() override;

 private:
  void FireByName() { Fire(); }
  void ShowFireButton(bool on);
  int shots_ = 0;
};

}  // namespace game
