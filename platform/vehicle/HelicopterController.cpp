/*
 * Flies a helicopter by thrust along its own up axis, so tilting it is what moves it sideways or
 * forward. Each fixed step spools the rotor, measures the altitude, gathers lift, stick and yaw,
 * and then applies thrust, attitude torque and air resistance in turn. Rotor speed runs from 0 to
 * 1 and scales both thrust and torque, so a stopped engine loses control gradually. Values set
 * from code replace the matching input until ReleaseInputs.
 */
#include "platform/vehicle/HelicopterController.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FlightMath.h"

namespace pd {

void HelicopterController::SetLift(float lift) {
  holdLift_ = true;
  heldLift_ = Mathf::Clamp(lift, -1.f, 1.f);
}
void HelicopterController::SetStick(float x, float y) {
  holdStick_ = true;
  heldX_ = Mathf::Clamp(x, -1.f, 1.f);
  heldY_ = Mathf::Clamp(y, -1.f, 1.f);
}
void HelicopterController::SetYaw(float yaw) {
  holdYaw_ = true;
  heldYaw_ = Mathf::Clamp(yaw, -1.f, 1.f);
}
void HelicopterController::ReleaseInputs() { holdLift_ = holdStick_ = holdYaw_ = false; }

void HelicopterController::Awake() {
  body_ = GetComponent<Rigidbody>();
  heading_ = transform()->eulerAngles().y;
}

// Reports the altitude stored by the last fixed step, while position and speed are read now; 20
// m/s prints as 72 km/h.
void HelicopterController::ReportFlight() {
  Vector3 p = transform()->position();
  float kmh = body_ ? body_->velocity().magnitude() * 3.6f : 0.f;
  char line[160];
  std::snprintf(line, sizeof line, "helicopter altitude %.1f m, speed %.1f km/h at (%.1f, %.1f, %.1f)",
                static_cast<double>(altitude), static_cast<double>(kmh), static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  engine().Announce(line);
}

void HelicopterController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  Transform& t = gameObject()->transform();

  rotorSpeed = Mathf::MoveTowards(rotorSpeed, engineRunning ? 1.f : 0.f, spoolRate * dt);
  if (GameObject* r = rotor.get())
    r->transform().SetLocalRotation(r->transform().localRotation() *
                                    Quaternion::AngleAxis(rotorSpeed * 1500.f * dt, Vector3::up()));
  // The ray starts half a metre up so that it does not begin at or under the surface when the
  // pivot is low; that half metre and the skid height are then taken off again.
  altitude = std::max(0.f, Flight::HeightAboveGround(t.position() + Vector3::up() * 0.5f, rb) - 0.5f - skidHeight);
  isGrounded = altitude < 0.15f;

  float lift = 0.f, x = 0.f, y = 0.f, yaw = 0.f;
  if (canControl) {
    lift = holdLift_ ? heldLift_ : (Input::GetButton("Jump") ? 1.f : 0.f) - (Input::GetButton("Fire3") ? 1.f : 0.f);
    x = holdStick_ ? heldX_ : Input::GetAxis("Horizontal");
    y = holdStick_ ? heldY_ : Input::GetAxis("Vertical");
    yaw = holdYaw_ ? heldYaw_ : Input::GetAxis("Mouse X");
  }
  Vector3 stick(x, 0.f, y);
  // A full diagonal of (1, 1) becomes about 0.71 on each axis, so corners do not tilt it further
  // than a straight push.
  if (stick.sqrMagnitude() > 1.f) stick = stick.normalized();

  Vector3 v = rb->velocity();
  float g = -Physics::gravity().y;
  // No lift input means a wanted vertical speed of zero, so in the air the helicopter hovers, also
  // with canControl off.
  float wantVy = lift > 0.f ? climbRate * lift : sinkRate * lift;
  if (isGrounded && lift <= 0.f) wantVy = -1.f;  // settle on the skids
  // The limit is 2.5 times the weight at full rotor speed, so a level machine can carry itself
  // only from a rotor speed of 0.4.
  float maxThrust = rb->mass * g * 2.5f * rotorSpeed;
  float thrust = Flight::ThrustForClimb(rb->mass, g, v.y, wantVy, climbGain, t.up().y, maxThrust);
  rb->AddForce(t.up() * thrust);

  // Attitude: tilt with the stick, turn with the yaw input; sit level on the ground.
  bool flying = !isGrounded || lift > 0.f;
  // On the ground the heading stays fixed, so yaw input cannot twist the machine on its skids or
  // build up a turn for take-off.
  if (flying) heading_ = Mathf::Repeat(heading_ + yaw * yawRate * dt, 360.f);
  float share = flying ? 1.f : 0.f;
  Quaternion want = Quaternion::Euler(stick.z * maxTilt * share, heading_, -stick.x * maxTilt * share);
  // Below a fifth of full speed the rotor gives no attitude control at all; above that the torque
  // grows with it.
  if (rotorSpeed > 0.2f) {
    Vector3 acc = Flight::AttitudeAcceleration(t.rotation(), want, rb->angularVelocity(), attitudeStiffness,
                                               attitudeDamping);
    rb->AddTorque(acc * rotorSpeed, ForceMode::Acceleration);
  }
  // Air resistance sideways and forwards.
  Vector3 flat(v.x, 0.f, v.z);
  // Resistance grows with speed, which caps how fast a steady tilt can drive it; vertical speed is
  // left to the climb control.
  rb->AddForce(-flat * (horizontalDrag * rb->mass));
}

const MethodTable& HelicopterController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"StartEngine", &HelicopterController::StartEngine},
      {"TurnOffEngine", &HelicopterController::TurnOffEngine},
      {"SetLift", &HelicopterController::SetLift},
      {"SetStick", &HelicopterController::SetStick},
      {"SetYaw", &HelicopterController::SetYaw},
      {"ReleaseInputs", &HelicopterController::ReleaseInputs},
      {"ReportFlight", &HelicopterController::ReportFlight},
  });
  return table;
}

}  // namespace pd
