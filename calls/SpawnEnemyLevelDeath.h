#pragma once
// Added to every enemy a call quest spawns: when the enemy is switched off or removed
// it reports its death to the quest, once, and only when it was killed (its health at 0). An
// enemy hidden by the quest, or removed alive, is no death.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Health;
}

namespace game {

class SpawnEnemyLevelDeath : public pd::Component {
 public:
  pd::Ref<pd::Component> CallBack;  // the quest (an INPCCallBack)
  pd::Ref<pd::Health> temp;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool counted() const { return counted_; }

 private:
  void Report();
  bool counted_ = false;
};

}  // namespace game
