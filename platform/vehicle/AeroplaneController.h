#pragma once
// A fixed-wing aeroplane: the throttle (axis "Throttle" moves it, or SetThrottle) drives the
// propeller's thrust; the wing lifts with the square of the airspeed and the angle of attack until
// it stalls past `stallAngle`; "Vertical" pitches (forward pushes the nose down), "Horizontal"
// rolls, "Mouse X" yaws, all the stronger the faster it flies. It rolls on three ray-cast wheels on
// the ground, braking when the throttle is closed. Hitting anything at `crashSpeed` or more
// crashes it: the engine stops and onCrash is raised once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Suspension.h"

namespace pd {

class Rigidbody;
struct Collision;

class AeroplaneController : public Component {
 public:
  bool canControl = true;
  bool engineRunning = true;
  float maxThrust = 9000.f;     // newtons
  float throttleRate = 0.5f;    // per second at full axis
  float wingArea = 16.f;        // square metres
  float airDensity = 1.2f;
  float liftSlope = 0.09f;      // lift coefficient per degree
  float zeroLift = 0.25f;       // lift coefficient at zero angle of attack
  float stallAngle = 15.f;
  float parasiticDrag = 0.03f;
  float inducedDrag = 0.05f;
  float pitchPower = 1.6f;      // radians per second squared at full input and reference speed
  float rollPower = 2.5f;
  float yawPower = 0.8f;
  float referenceSpeed = 40.f;  // m/s at which the controls have their full power
  float stability = 2.f;        // how firmly the nose turns into the airflow
  float crashSpeed = 14.f;      // m/s of relative speed
  float groundBrake = 6000.f;
  SuspensionSettings gear;
  std::vector<WheelSetup> wheels;

  float throttle = 0.f;         // 0..1
  float airspeed = 0.f;         // m/s along the nose
  float angleOfAttack = 0.f;    // degrees
  float altitude = 0.f;
  bool isStalled = false;
  bool isCrashed = false;
  bool isGrounded = true;

  Event<> onCrash;

  void SetThrottle(float t);
  void SetControls(float pitch, float roll, float yaw);
  void ReleaseInputs() { holdControls_ = false; }
  void Crash();
  // Announces "plane altitude 120.0 m, speed 55.0 m/s at (x, y, z)".
  void ReportFlight();

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  const MethodTable& Methods() const override;

 private:
  Ref<Rigidbody> body_;
  std::vector<WheelState> states_;
  bool holdControls_ = false;
  float heldPitch_ = 0.f, heldRoll_ = 0.f, heldYaw_ = 0.f;
};

}  // namespace pd
