#pragma once
// Planes on the airfield's spawn points: a search every 4 s, up to four out.
#include "platform/core/ClassWide.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

class MPlaneSpawner : public VehicleSpawner {
 public:
  MPlaneSpawner() {
    pool = PoolName::PlanePool;
    searchEvery = 4.f;
    farEvery = 2.f;
    bufferSize = 5;
    placeWhileAtMost = 3;
    placeWait = 0.f;
  }
};

}  // namespace game
