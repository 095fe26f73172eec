#pragma once
// A car that flies. On a CarController's object: while `thrust` (axis "Throttle" moves it, or
// SetThrust) stays below takeOffThrust on the ground it is a car; at takeOffThrust or more it lifts
// off: the car controller is switched off and this flies it — the thrust above takeOffThrust sets
// the climb (just above it sinks gently, full thrust climbs), "Vertical" flies forward, "Horizontal"
// turns. Back on the ground (within groundDistance) with the thrust below takeOffThrust it drives
// again.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;
class CarController;

class FlyingCarController : public Component {
 public:
  float takeOffThrust = 0.55f;
  float thrustRate = 0.6f;   // per second at full axis
  float climbRate = 5.f;
  float sinkRate = 3.f;
  float flySpeed = 30.f;     // m/s at full stick
  float turnRate = 60.f;     // degrees per second
  float groundDistance = 1.f;

  float thrust = 0.f;        // 0..1
  bool isFlying = false;
  bool onSurface = true;
  Event<bool> onModeChanged;  // true: now flying

  void SetThrust(float t);
  void SetStick(float x, float y);
  void ReleaseInputs() { holdStick_ = false; }
  // Back to driving at once, thrust off (the player left the car).
  void DisableFlight();

  void Awake() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  void SetFlying(bool flying);
  Ref<Rigidbody> body_;
  Ref<CarController> car_;
  float heading_ = 0.f;
  float carDrag_ = 0.02f, carAngularDrag_ = 0.6f;
  bool holdStick_ = false;
  float heldX_ = 0.f, heldY_ = 0.f;
};

}  // namespace pd
