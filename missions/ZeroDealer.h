#pragma once
// The zero giver: mounted-gun jobs. The officer is stopped, the job starts with the gun controls
// shown, and a second later he is taken to the start and his figure hidden (he is at the gun).
#include "missions/MissionGiver.h"
#include "platform/core/ClassWide.h"

namespace game {

class ZeroDealer : public MissionGiver {
 public:
  static inline pd::ClassWide<pd::Ref<ZeroDealer>> Instance;

  pd::Ref<pd::GameObject> GunControls;

  ZeroDealer() : MissionGiver({.prefix = "ZeroDealer", .handover = Handover::StopMoveAndHide}) {}
  void Awake() override {
    MissionGiver::Awake();
    Instance = pd::Ref<ZeroDealer>(this);
  }

 protected:
  void ShowExtras() override {
    if (pd::GameObject* controls = GunControls.get()) controls->SetActive(true);
  }
};

}  // namespace game
