#pragma once
// The VIP giver: escort jobs; black at once, the officer taken to the start, no flight.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class VIPGuardingDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<VIPGuardingDealer>> Instance;

  VIPGuardingDealer() : MissionGiver({.prefix = "VIPDealer", .handover = Handover::Move, .quickFade = true, .progressStep = "UpdateProgress"}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<VIPGuardingDealer>(this);
  }
};

}  // namespace game
