#pragma once
// Drives a walker's animation controller from a speed and a turn: the floats "Speed" and
// "Direction" follow them with damping (a quarter of a second for the speed, a fifth for the turn),
// so a walker eases into a run and out of a turn.
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class PedestrianLocomotion {
 public:
  static constexpr float kSpeedDamping = 0.25f;
  static constexpr float kTurnDamping = 0.2f;

  explicit PedestrianLocomotion(pd::Animator* animator = nullptr);
  void Bind(pd::Animator* animator);
  // One frame: `speed` in the controller's units, `turnDegrees` the heading change wanted.
  void Move(float speed, float turnDegrees, float dt);

 private:
  pd::Ref<pd::Animator> animator_;
  float speed_ = 0.f, turn_ = 0.f;
};

}  // namespace game
