#pragma once
// The drive source of a pooled motorbike: the bike controller takes the player's inputs while he
// rides, the bike camera follows, "DrivingBike" is logged; 50 m behind him it goes back to its pool
// and its spawn point is let go at once.
#include "vehicles/VehicleDriveSource.h"

namespace game {

class BikeDriveSource : public VehicleDriveSource {
 public:
  BikeDriveSource();

 protected:
  void SetControl(bool driving) override;
};

}  // namespace game
