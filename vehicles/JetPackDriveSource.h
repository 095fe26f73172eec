#pragma once
// The drive source of the flying machines the drone camera follows: jet packs (`isJetPack`) and
// helicopters. While the officer flies, the controller takes his inputs and the engine runs;
// "DrivingJetPack" or "DrivingHeli" is logged. Leaving turns the engine off a second later
// ("TurnOffEngine"); 50 m behind him the machine goes back to its pool. A helicopter lets its pad
// go at once when disabled, a jet pack 10 s later.
#include "vehicles/VehicleDriveSource.h"

namespace game {

class JetPackDriveSource : public VehicleDriveSource {
 public:
  bool isJetPack = false;

  JetPackDriveSource();
  void Awake() override;
  void ExitedVehicle(pd::GameObject* character) override;
  void TurnOffEngine();
  const pd::MethodTable& Methods() const override;

 protected:
  void SetControl(bool driving) override;
  bool hasDoor() const override { return !isJetPack; }
};

}  // namespace game
