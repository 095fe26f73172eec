#pragma once
// A fallen figure's death pose: when it comes out, either its animation controller goes limp
// 0.1 s later (`disableAnim`: a ragdoll) or the float "Die" picks one of three poses, 0, 0.5 or 1,
// with equal chance. Where the figure has no animated body (`layFigure`), the pose lays it down
// as the three poses do: on its back, on its side, on its face.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class DeadEnemyAnimator : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim;
  bool disableAnim = false;
  pd::Ref<pd::GameObject> layFigure;

  float pose() const { return pose_; }

  void OnEnable() override;
  void EnableRagdoll();

  // 0, 1 or 2 to the pose value 0, 0.5 or 1.
  static float PoseOf(int draw) { return static_cast<float>(draw) * 0.5f; }

  const pd::MethodTable& Methods() const override;

 private:
  float pose_ = -1.f;
};

}  // namespace game
