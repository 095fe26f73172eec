/*
 * Switches one object between driving and flying and flies it while airborne. FixedUpdate updates
 * the thrust and the ground check, picks the mode from both, and in flight applies lift, an
 * attitude torque and a horizontal push. SetFlying is the single place where the mode changes, so
 * the car controller, the body's drag values and the event stay in step. Held stick values replace
 * the input axes until ReleaseInputs.
 */
#include "platform/vehicle/FlyingCarController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FlightMath.h"

namespace pd {

void FlyingCarController::SetThrust(float t) { thrust = Mathf::Clamp01(t); }

void FlyingCarController::SetStick(float x, float y) {
  holdStick_ = true;
  heldX_ = Mathf::Clamp(x, -1.f, 1.f);
  heldY_ = Mathf::Clamp(y, -1.f, 1.f);
}

void FlyingCarController::Awake() {
  body_ = GetComponent<Rigidbody>();
  car_ = GetComponent<CarController>();
  if (Rigidbody* rb = body_.get()) {
    // The body's own drag is remembered here, because flight overwrites it and landing puts these
    // values back.
    carDrag_ = rb->drag;
    carAngularDrag_ = rb->angularDrag;
  }
}

void FlyingCarController::SetFlying(bool flying) {
  if (flying == isFlying) return;
  isFlying = flying;
  Rigidbody* rb = body_.get();
  if (CarController* car = car_.get()) car->SetEnabled(!flying);
  if (rb) {
    rb->drag = flying ? 0.5f : carDrag_;
    rb->angularDrag = flying ? 4.f : carAngularDrag_;
  }
  // The current heading is taken over so that the attitude spring does not twist the car towards
  // an old one.
  heading_ = transform()->eulerAngles().y;
  onModeChanged.Raise(flying);
}

void FlyingCarController::DisableFlight() {
  // Thrust must go to zero as well, or the next fixed step would find it above takeOffThrust and
  // lift off again.
  thrust = 0.f;
  SetFlying(false);
}

void FlyingCarController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  Transform& t = gameObject()->transform();
  float axis = Input::GetAxis("Throttle");
  if (axis != 0.f) thrust = Mathf::Clamp01(thrust + axis * thrustRate * dt);
  onSurface = Flight::HeightAboveGround(t.position(), rb, 50.f) < groundDistance + 0.7f;

  if (!isFlying && thrust >= takeOffThrust) SetFlying(true);
  else if (isFlying && onSurface && thrust < takeOffThrust) SetFlying(false);
  if (!isFlying) return;

  float x = holdStick_ ? heldX_ : Input::GetAxis("Horizontal");
  float y = holdStick_ ? heldY_ : Input::GetAxis("Vertical");
  float share = (thrust - takeOffThrust) / (1.f - takeOffThrust);
  // With the defaults, thrust 0.55 sinks at 0.9 m/s, 0.775 climbs at 2.05 and 1 climbs at 5.
  // takeOffThrust has to stay below 1 for the division above.
  float wantVy = thrust < takeOffThrust ? -sinkRate : Mathf::LerpUnclamped(-sinkRate * 0.3f, climbRate, share);
  Vector3 v = rb->velocity();
  float g = -Physics::gravity().y;
  // The force acts along world up rather than the car's up, so the tilt argument is 1. The limit
  // is three times the weight.
  rb->AddForce(Vector3::up() * Flight::ThrustForClimb(rb->mass, g, v.y, wantVy, 2.f, 1.f, rb->mass * g * 3.f));

  heading_ = Mathf::Repeat(heading_ + x * turnRate * dt, 360.f);
  Quaternion want = Quaternion::Euler(y * 8.f, heading_, -x * 10.f);
  rb->AddTorque(Flight::AttitudeAcceleration(t.rotation(), want, rb->angularVelocity(), 10.f, 5.f),
                ForceMode::Acceleration);
  Vector3 fwd = Quaternion::Euler(0.f, heading_, 0.f) * Vector3::forward();
  Vector3 flat(v.x, 0.f, v.z);
  // Pushes the horizontal velocity towards the wanted one, so a centred stick brakes the car and
  // sideways drift fades too. Scaling by mass makes light and heavy cars respond alike.
  rb->AddForce((fwd * (y * flySpeed) - flat) * (1.5f * rb->mass));
}

const MethodTable& FlyingCarController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SetThrust", &FlyingCarController::SetThrust},
      {"SetStick", &FlyingCarController::SetStick},
      {"ReleaseInputs", &FlyingCarController::ReleaseInputs},
      {"DisableFlight", &FlyingCarController::DisableFlight},
  });
  return table;
}

}  // namespace pd
