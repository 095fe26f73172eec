/*
 * Keeps a smoothed speed and turn between frames and writes them to the animator.
 */
#include "pedestrians/PedestrianLocomotion.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace game {

PedestrianLocomotion::PedestrianLocomotion(pd::Animator* animator) { Bind(animator); }

void PedestrianLocomotion::Bind(pd::Animator* animator) { animator_ = pd::Ref<pd::Animator>(animator); }

void PedestrianLocomotion::Move(float speed, float turnDegrees, float dt) {
  pd::Animator* a = animator_.get();
  if (!a || dt <= 0.f) return;
  // Closes dt / damping of the gap, capped at 1 so a long frame cannot overshoot: at dt 0.05,
  // speed 0 heading for 5 moves a fifth of the way, to 1.
  speed_ += (speed - speed_) * std::min(1.f, dt / kSpeedDamping);
  turn_ += (turnDegrees - turn_) * std::min(1.f, dt / kTurnDamping);
  a->SetFloat("Speed", speed_);
  a->SetFloat("Direction", turn_);
}

}  // namespace game
