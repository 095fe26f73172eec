#pragma once
// The stolen-car giver: pursuits of stolen cars; the stolen car asks it to put up the parking point.
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"
#include "platform/core/PlayerRecord.h"

namespace game {

class MCarStollenDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<MCarStollenDealer>> Instance;

  MCarStollenDealer() : MissionGiver({.prefix = "MCarStollenDealer", .handover = Handover::MoveAndFly, .progressStep = "SpawnParkPoint"}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<MCarStollenDealer>(this);
  }

 protected:
  // In the level-selection mode, levels 6, 7 and 8 are this giver's jobs 0, 1 and 2.
  void PickProgressJob() override {
    bool levelMode = pd::PlayerRecord::GetInt("lsModeSelection") != 0 || pd::PlayerRecord::GetInt("modelevel") != 0;
    int level = pd::PlayerRecord::GetInt("level");
    if (levelMode && level >= 6 && level <= 8) SetCurrentJob(level - 6);
  }
};

}  // namespace game
