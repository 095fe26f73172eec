#pragma once
// The officer's death: when it comes out the hub marks him dead, every ability of his stops, the
// "wasted" sound plays and the float "Die" picks one of the three death poses. It sits switched
// off on the officer; the city's death handling switches it on when he dies, and it switches
// itself off again when he is brought back, ready for the next death.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class DeadPlayerAnimator : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BroughtBack() { SetEnabled(false); }
  bool subscribed_ = false;
};

}  // namespace game
