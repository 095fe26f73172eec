#pragma once
// A helicopter, simple enough to fly and land. The rotor spools up while the engine runs (and down
// when it is turned off); the lift holds a vertical speed: "Jump" held climbs, "Fire3" held sinks,
// neither hovers. "Vertical" and "Horizontal" tilt it forward and sideways (the tilted lift moves
// it), "Mouse X" turns it. Scripts hold inputs with SetLift, SetStick and SetYaw.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;

class HelicopterController : public Component {
 public:
  bool canControl = true;
  bool engineRunning = false;
  float spoolRate = 0.5f;       // rotor share per second
  float climbRate = 6.f;        // m/s
  float sinkRate = 4.f;         // m/s
  float climbGain = 2.f;        // how firmly the vertical speed is held
  float maxTilt = 20.f;         // degrees
  float yawRate = 60.f;         // degrees per second at full input
  float attitudeStiffness = 12.f;
  float attitudeDamping = 6.f;
  float horizontalDrag = 0.3f;  // per second
  float skidHeight = 0.9f;      // the body's origin above the ground when it sits on its skids
  Ref<GameObject> rotor;        // drawn rotor, spun with the rotor speed

  float rotorSpeed = 0.f;       // 0..1
  float altitude = 0.f;         // above the ground, metres
  bool isGrounded = true;

  void StartEngine() { engineRunning = true; }
  void TurnOffEngine() { engineRunning = false; }
  void SetLift(float lift);
  void SetStick(float x, float y);
  void SetYaw(float yaw);
  void ReleaseInputs();
  // Announces "helicopter altitude 12.3 m, speed 4.0 km/h at (x, y, z)".
  void ReportFlight();

  void Awake() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  Ref<Rigidbody> body_;
  float heading_ = 0.f;
  bool holdLift_ = false, holdStick_ = false, holdYaw_ = false;
  float heldLift_ = 0.f, heldYaw_ = 0.f;
  float heldX_ = 0.f, heldY_ = 0.f;
};

}  // namespace pd
