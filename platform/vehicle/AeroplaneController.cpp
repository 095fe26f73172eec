/*
 * Flies a rigid body by adding forces and torques in every physics step. FixedUpdate settles the
 * inputs first, then steps the wheels, whose contact decides isGrounded, and then works out the
 * airflow, from which lift, drag, stall and control strength follow. That order matters, because
 * the brakes depend on the throttle, and the stall and the aligning torque depend on ground
 * contact. A crash leaves the body to physics but cuts the engine and the controls.
 */
#include "platform/vehicle/AeroplaneController.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FlightMath.h"

namespace pd {

void AeroplaneController::SetThrottle(float t) { throttle = Mathf::Clamp01(t); }

void AeroplaneController::SetControls(float pitch, float roll, float yaw) {
  // The held values replace all three axes until ReleaseInputs is called. The throttle is not held
  // this way: its axis can still move it.
  holdControls_ = true;
  heldPitch_ = Mathf::Clamp(pitch, -1.f, 1.f);
  heldRoll_ = Mathf::Clamp(roll, -1.f, 1.f);
  heldYaw_ = Mathf::Clamp(yaw, -1.f, 1.f);
}

void AeroplaneController::Crash() {
  if (isCrashed) return;
  // Set before the event is raised, so a handler that causes another Crash call returns at once.
  isCrashed = true;
  engineRunning = false;
  throttle = 0.f;
  onCrash.Raise();
}

void AeroplaneController::ReportFlight() {
  Vector3 p = transform()->position();
  char line[160];
  std::snprintf(line, sizeof line, "plane altitude %.1f m, speed %.1f m/s at (%.1f, %.1f, %.1f)",
                static_cast<double>(altitude), static_cast<double>(airspeed), static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  engine().Announce(line);
}

void AeroplaneController::Awake() {
  body_ = GetComponent<Rigidbody>();
  states_.assign(wheels.size(), WheelState{});
}

void AeroplaneController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  // Without a body, or while it is kinematic, the public readings keep their last values.
  if (!rb || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  if (states_.size() != wheels.size()) states_.assign(wheels.size(), WheelState{});
  Transform& t = gameObject()->transform();
  Vector3 fwd = t.forward(), up = t.up(), right = t.right();

  float pitch = 0.f, roll = 0.f, yaw = 0.f;
  // Without control the stick inputs drop to zero, but the throttle stays where it was as long as
  // the engine runs.
  if (canControl && !isCrashed) {
    float axis = Input::GetAxis("Throttle");
    if (axis != 0.f) throttle = Mathf::Clamp01(throttle + axis * throttleRate * dt);
    pitch = holdControls_ ? heldPitch_ : Input::GetAxis("Vertical");
    roll = holdControls_ ? heldRoll_ : Input::GetAxis("Horizontal");
    yaw = holdControls_ ? heldYaw_ : Input::GetAxis("Mouse X");
  }
  // Done before the wheels are stepped, so a stopped engine also applies the ground brake below.
  if (!engineRunning) throttle = 0.f;

  // Landing gear.
  bool anyWheel = false;
  // Each wheel carries an equal part: 900 kg on three wheels is 300 kg each. The lower bound of 1
  // covers a plane with no wheels.
  float massShare = rb->mass / std::max<float>(1.f, static_cast<float>(wheels.size()));
  for (size_t i = 0; i < wheels.size(); ++i) {
    WheelState& s = states_[i];
    s.steerAngle = wheels[i].steer ? yaw * 20.f : 0.f;
    WheelDrive d;
    if (throttle < 0.05f) d.brakeForce = groundBrake / static_cast<float>(wheels.size());
    StepWheel(*rb, t, wheels[i], s, gear, d, massShare, dt);
    PlaceWheelVisual(t, wheels[i], s, gear);
    anyWheel = anyWheel || s.grounded;
  }
  isGrounded = anyWheel;
  altitude = Flight::HeightAboveGround(t.position(), rb);

  // Air.
  Vector3 v = rb->velocity();
  float speed = v.magnitude();
  airspeed = Vector3::Dot(v, fwd);
  // The angle between the nose and the actual path: 40 m/s forward while sinking 4 m/s gives about
  // 5.7 degrees. Below 1 m/s the direction means little, so the angle is zero, and the 0.1 floor
  // keeps a backward slide from turning it past 90 degrees.
  angleOfAttack = speed > 1.f ? std::atan2(-Vector3::Dot(v, up), std::max(airspeed, 0.1f)) * Mathf::Rad2Deg : 0.f;
  float cl = Flight::LiftCoefficient(angleOfAttack, liftSlope, zeroLift, stallAngle);
  // Dynamic pressure grows with the square of speed: at 40 m/s and density 1.2 it is 960.
  float q = 0.5f * airDensity * speed * speed;
  isStalled = !isGrounded && std::fabs(angleOfAttack) > stallAngle && speed > 3.f;
  if (speed > 1.f) {
    Vector3 vn = v / speed;
    // Lift stands at right angles to the path, not to the wing, so it bends the flight without
    // driving it; drag acts straight against the motion.
    Vector3 liftDir = Vector3::Cross(vn, right).normalized();
    rb->AddForce(liftDir * (q * wingArea * cl));
    rb->AddForce(-vn * (q * wingArea * Flight::DragCoefficient(cl, parasiticDrag, inducedDrag)));
  }
  rb->AddForce(fwd * (throttle * maxThrust));

  // Controls and the nose turning into the airflow.
  float authority = Mathf::Clamp(speed / referenceSpeed, 0.f, 1.5f);
  // Squared like the airflow: at 20 m/s with a reference of 40 the controls have a quarter of
  // their power, and the cap of 1.5 allows at most 2.25 times.
  authority *= authority;
  Vector3 torque = right * (pitch * pitchPower) + up * (yaw * yawPower) - fwd * (roll * rollPower);
  if (isStalled) torque = torque * 0.3f;
  rb->AddTorque(torque * authority, ForceMode::Acceleration);
  if (speed > 5.f && !isGrounded) {
    // The cross product vanishes when the nose points along the path and grows with the sine of
    // the angle between them, so the correction fades as the plane lines up.
    Vector3 align = Vector3::Cross(fwd, v / speed);
    rb->AddTorque(align * (stability * authority), ForceMode::Acceleration);
  }
}

void AeroplaneController::OnCollisionEnter(const Collision& c) {
  if (c.relativeVelocity.magnitude() >= crashSpeed) Crash();
}

const MethodTable& AeroplaneController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SetThrottle", &AeroplaneController::SetThrottle},
      {"SetControls", &AeroplaneController::SetControls},
      {"ReleaseInputs", &AeroplaneController::ReleaseInputs},
      {"ReportFlight", &AeroplaneController::ReportFlight},
  });
  return table;
}

}  // namespace pd
