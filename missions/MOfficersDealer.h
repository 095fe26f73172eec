#pragma once
// The officers' giver: telling jobs; the officer goes to the job's start and the intro camera flies its path.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class MOfficersDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<MOfficersDealer>> Instance;

  MOfficersDealer() : MissionGiver({.prefix = "MOfficersDealer", .handover = Handover::MoveAndFly}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<MOfficersDealer>(this);
  }
};

}  // namespace game
