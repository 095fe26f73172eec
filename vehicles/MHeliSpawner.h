#pragma once
// Helicopters on the helipads: a search every 4 s, up to four out. Published in `inst` while enabled.
#include "platform/core/ClassWide.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

class MHeliSpawner : public VehicleSpawner {
 public:
  static inline pd::ClassWide<pd::Ref<MHeliSpawner>> inst;
  MHeliSpawner() {
    pool = PoolName::HeliPool;
    searchEvery = 4.f;
    farEvery = 2.f;
    bufferSize = 5;
    placeWhileAtMost = 3;
  }
  void OnEnable() override {
    inst = pd::Ref<MHeliSpawner>(this);
    VehicleSpawner::OnEnable();
  }
  void OnDisable() override {
    if (inst.get().get() == this) inst = pd::Ref<MHeliSpawner>();
  }
};

}  // namespace game
