#pragma once
// The drive source of an aeroplane on the airfield: while the officer flies, the plane controller
// takes his inputs with the engine running (the mouse through the plane's stick, Airplane), the plane camera follows, "DrivingPlane" is logged;
// 50 m behind him it goes back to its pool, and its stand is let go 10 s after.
#include "vehicles/VehicleDriveSource.h"

namespace game {

class PlaneDriveSource : public VehicleDriveSource {
 public:
  PlaneDriveSource();

 protected:
  void SetControl(bool driving) override;
};

}  // namespace game
