/*
 * Chooses how a fallen figure lies each time it is enabled: a delayed switch-off of the animator,
 * or a random pose given to the animator and to the plain figure alike.
 */
#include "pedestrians/DeadEnemyAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace game {

void DeadEnemyAnimator::OnEnable() {
  if (disableAnim) {
    Invoke("EnableRagdoll", 0.1f);
    // No pose is drawn on this path, so pose() keeps its earlier value, -1 at first.
    return;
  }
  pose_ = PoseOf(pd::Random::Range(0, 3));
  if (pd::Animator* a = anim.get()) a->SetFloat("Die", pose_);
  if (pd::GameObject* fig = layFigure.get()) {
    // Back, side, face: the figure turned about its own axes so it lies on the ground.
    const pd::Vector3 euler = pose_ < 0.25f ? pd::Vector3{-90.f, 0.f, 0.f}
                              : pose_ < 0.75f ? pd::Vector3{0.f, 0.f, 90.f}
                                              : pd::Vector3{90.f, 0.f, 0.f};
    // Sets the angles outright, so repeated falls do not add up.
    fig->transform().SetLocalEulerAngles(euler);
    fig->transform().SetLocalPosition({0.f, 0.15f, 0.f});
  }
}

void DeadEnemyAnimator::EnableRagdoll() {
  if (pd::Animator* a = anim.get()) a->SetEnabled(false);
}

const pd::MethodTable& DeadEnemyAnimator::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"EnableRagdoll", &DeadEnemyAnimator::EnableRagdoll}});
  return table;
}

}  // namespace game
