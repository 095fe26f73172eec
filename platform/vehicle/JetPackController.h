#pragma once
// A jet pack: the pilot and the pack are one upright body. "Jump" held climbs, "Fire3" held sinks,
// neither hovers; "Vertical" and "Horizontal" fly forward and sideways relative to the heading,
// which "Mouse X" turns. Turned off, it falls.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;

class JetPackController : public Component {
 public:
  bool canControl = true;
  bool engineRunning = false;
  float climbRate = 4.f;
  float sinkRate = 3.f;
  float climbGain = 3.f;
  float moveSpeed = 9.f;     // m/s at full stick
  float moveGain = 2.5f;     // per second: how quickly the speed follows the stick
  float yawRate = 90.f;
  float standHeight = 0.f;   // the body's origin above the ground when standing

  float altitude = 0.f;
  bool isGrounded = true;

  void StartEngine() { engineRunning = true; }
  void TurnOffEngine() { engineRunning = false; }
  void SetLift(float lift);
  void SetStick(float x, float y);
  void ReleaseInputs() { holdLift_ = holdStick_ = false; }

  void Awake() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  Ref<Rigidbody> body_;
  float heading_ = 0.f;
  bool holdLift_ = false, holdStick_ = false;
  float heldLift_ = 0.f, heldX_ = 0.f, heldY_ = 0.f;
};

}  // namespace pd
