#pragma once
// The dock giver: its jobs start at once when the registry triggers it (no walk-in, no fade, no
// camera); the oil-tanker rescue switches its job off again when abandoned.
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class DockDealer : public pd::Component {
 public:
  static constexpr const char* kPrefix = "DockDealer";
  static inline pd::ClassWide<pd::Ref<DockDealer>> Instance;

  std::vector<pd::Ref<pd::GameObject>> missions;

  void Awake() override { Instance = pd::Ref<DockDealer>(this); }
  void TriggerMission();
  void DisableMission();

  const pd::MethodTable& Methods() const override;

 private:
  pd::GameObject* CurrentJob() const;
};

}  // namespace game
