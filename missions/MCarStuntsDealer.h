#pragma once
// The stunt giver: the controls go where the player stands and the intro camera flies the stunt course.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class MCarStuntsDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<MCarStuntsDealer>> Instance;

  MCarStuntsDealer() : MissionGiver({.prefix = "MCarStuntsDealer", .handover = Handover::FreezeAndFly}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<MCarStuntsDealer>(this);
  }
};

}  // namespace game
