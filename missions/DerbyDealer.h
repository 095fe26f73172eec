#pragma once
// The derby giver: standing in its volume shows the derby's start dialog; its button loads the
// arena a second later.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Collider;
}

namespace game {

class DerbyDealer : public pd::Component {
 public:
  static constexpr const char* kArenaScene = "G3Derby";
  static inline pd::ClassWide<pd::Ref<DerbyDealer>> Instance;

  pd::Ref<pd::GameObject> derbyStartDialog;

  void Awake() override { Instance = pd::Ref<DerbyDealer>(this); }
  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;
  void StartButton() { TriggerMission(); }
  void TriggerMission();
  void LoadLevel();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
