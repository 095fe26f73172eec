#pragma once
// Boats on the quays' spawn points: a search every 6 s takes the first 3 points found.
#include "platform/core/ClassWide.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

class MBoatSpawner : public VehicleSpawner {
 public:
  MBoatSpawner() {
    pool = PoolName::BoatPool;
    searchEvery = 6.f;
    farEvery = 2.f;
    bufferSize = 3;
    placeWhileAtMost = 3;
    placeWait = 0.f;
  }
};

}  // namespace game
