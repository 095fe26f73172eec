#pragma once
// The officer's figure at the wheel of a car. Enabled as he sits down: the door opens (the sound,
// "OpenCloseDoor" on the car's animation) and shuts a second later ("CloseDoor"); both hands take
// the wheel's points (AssignHandsIK). Disabled as he gets out: "CarExit" on the car's animation,
// the interior view is left and the hands are his own again. HideBodyMesh hides or shows the
// figure's body (for the view from inside).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class Car_Interior_View;

class CarDriver : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim, carAnim;
  std::vector<pd::Ref<pd::GameObject>> bodyMeshes;
  pd::Ref<pd::GameObject> leftHandIK, rightHandIK;
  pd::Ref<Car_Interior_View> interiorView;
  pd::Ref<pd::Animator> animator;

  void AssignHandsIK(pd::GameObject* left, pd::GameObject* right);
  void HideBodyMesh(bool hide);
  void CloseDoor();

  void OnEnable() override;
  void OnDisable() override;
  const pd::MethodTable& Methods() const override;
};

}  // namespace game
