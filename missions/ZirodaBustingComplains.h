#pragma once
// The busting giver: complaint jobs; black at once, the officer taken to the start, no flight.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class ZirodaBustingComplains : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<ZirodaBustingComplains>> Instance;

  ZirodaBustingComplains() : MissionGiver({.prefix = "BustedDealer", .handover = Handover::Move, .quickFade = true, .progressStep = "ActivateEndCutScene"}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<ZirodaBustingComplains>(this);
  }
};

}  // namespace game
