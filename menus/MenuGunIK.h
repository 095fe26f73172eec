#pragma once
// Holds the menu figure's hands on his weapon: after each frame's animation the enabled hands take
// the position and rotation of their targets (full weight).
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MenuGunIK : public pd::Component {
 public:
  pd::Ref<pd::Animator> animator;
  pd::Ref<pd::GameObject> leftHandIK, rightHandIK, leftFootIK, rightFootIK;  // the feet are not used
  bool enableLeftHand = true;
  bool enableRightHand = false;
  // The hands the targets move (the figure's bones).
  pd::Ref<pd::GameObject> leftHand, rightHand;

  void LateUpdate() override;
};

}  // namespace game
