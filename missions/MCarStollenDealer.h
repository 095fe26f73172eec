#pragma once
// The stolen-car giver: pursuits of stolen cars; the stolen car asks it to put up the parking point.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class MCarStollenDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<MCarStollenDealer>> Instance;

  MCarStollenDealer() : MissionGiver({.prefix = "MCarStollenDealer", .handover = Handover::MoveAndFly, .progressStep = "SpawnParkPoint"}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<MCarStollenDealer>(this);
  }
};

}  // namespace game
