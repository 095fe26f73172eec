#pragma once
// The checkpoint giver: races through capture points; the officer is stopped and taken to the start, no flight.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class CheckPointDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<CheckPointDealer>> Instance;

  CheckPointDealer() : MissionGiver({.prefix = "CheckPointDealer", .handover = Handover::StopAndMove, .progressStep = "SpawnCapturePoints"}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<CheckPointDealer>(this);
  }
};

}  // namespace game
