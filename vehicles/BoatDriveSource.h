#pragma once
// The drive source of a boat at the quays: the boat controller takes the player's inputs while he
// steers, the car camera follows, "DrivingBoat" is logged; 50 m behind him it goes back to its
// pool and its spawn point is let go at once.
#include "vehicles/VehicleDriveSource.h"

namespace game {

class BoatDriveSource : public VehicleDriveSource {
 public:
  BoatDriveSource();

 protected:
  void SetControl(bool driving) override;
  bool hasDoor() const override { return false; }
};

}  // namespace game
