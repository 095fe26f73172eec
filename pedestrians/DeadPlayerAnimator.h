#pragma once
// The officer's death: when it comes out the hub marks him dead, every ability of his stops, the
// "wasted" sound plays and the float "Die" picks one of the three death poses.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class DeadPlayerAnimator : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim;

  void OnEnable() override;
};

}  // namespace game
