#pragma once
// Jet packs on squares and the station forecourt: a search every 3 s, up to four out; one that falls behind goes back to the jet-pack pool and frees its count.
#include "platform/core/ClassWide.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

class JetPackSpawner : public VehicleSpawner {
 public:
  JetPackSpawner() {
    pool = PoolName::JetPackPool;
    searchEvery = 3.f;
    farEvery = 2.f;
    bufferSize = 5;
    placeWhileAtMost = 3;
    placeWait = 0.f;
  }
};

}  // namespace game
