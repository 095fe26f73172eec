/*
 * Flies an upright body by force in the air while its rotation is set outright. Awake caches the
 * body and the starting heading. FixedUpdate then measures the height, takes each input from a
 * held value or the player, and pushes the vertical and horizontal speeds towards the wanted ones.
 */
#include "platform/vehicle/JetPackController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FlightMath.h"

namespace pd {

void JetPackController::SetLift(float lift) {
  holdLift_ = true;
  heldLift_ = Mathf::Clamp(lift, -1.f, 1.f);
}
void JetPackController::SetStick(float x, float y) {
  holdStick_ = true;
  heldX_ = Mathf::Clamp(x, -1.f, 1.f);
  heldY_ = Mathf::Clamp(y, -1.f, 1.f);
}

void JetPackController::Awake() {
  body_ = GetComponent<Rigidbody>();
  heading_ = transform()->eulerAngles().y;
}

void JetPackController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  Transform& t = gameObject()->transform();
  // The ray starts half a metre above the origin, and that half metre comes off again: 2.5
  // measured with `standHeight` 0 gives 2 m.
  altitude = std::max(0.f, Flight::HeightAboveGround(t.position() + Vector3::up() * 0.5f, rb) - 0.5f - standHeight);
  isGrounded = altitude < 0.1f;
  if (!engineRunning) return;

  float lift = 0.f, x = 0.f, y = 0.f, yaw = 0.f;
  // Without control the inputs stay zero, held ones too, so a running pack in the air hovers.
  if (canControl) {
    lift = holdLift_ ? heldLift_ : (Input::GetButton("Jump") ? 1.f : 0.f) - (Input::GetButton("Fire3") ? 1.f : 0.f);
    x = holdStick_ ? heldX_ : Input::GetAxis("Horizontal");
    y = holdStick_ ? heldY_ : Input::GetAxis("Vertical");
    yaw = Input::GetAxis("Mouse X");
  }
  Vector3 v = rb->velocity();
  float g = -Physics::gravity().y;
  float wantVy = lift > 0.f ? climbRate * lift : sinkRate * lift;
  // Leaving here also skips turning and moving, so on the ground the stick does nothing until lift
  // is positive.
  if (isGrounded && lift <= 0.f) return;  // standing: the pack idles
  rb->AddForce(Vector3::up() *
               Flight::ThrustForClimb(rb->mass, g, v.y, wantVy, climbGain, 1.f, rb->mass * g * 3.f));

  heading_ = Mathf::Repeat(heading_ + yaw * yawRate * dt, 360.f);
  Quaternion facing = Quaternion::Euler(0.f, heading_, 0.f);
  rb->MoveRotation(facing);
  Vector3 stick(x, 0.f, y);
  // A full diagonal (1, 1) is 1.41 long and would fly faster than `moveSpeed`; shorter sticks keep
  // their partial speed.
  if (stick.sqrMagnitude() > 1.f) stick = stick.normalized();
  Vector3 want = facing * stick * moveSpeed;
  Vector3 flat(v.x, 0.f, v.z);
  // Scaling by mass makes the acceleration the same for any weight: 9 m/s short at gain 2.5 gives
  // 22.5 m/s².
  rb->AddForce((want - flat) * (moveGain * rb->mass));
}

const MethodTable& JetPackController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"StartEngine", &JetPackController::StartEngine},
      {"TurnOffEngine", &JetPackController::TurnOffEngine},
      {"SetLift", &JetPackController::SetLift},
      {"SetStick", &JetPackController::SetStick},
      {"ReleaseInputs", &JetPackController::ReleaseInputs},
  });
  return table;
}

}  // namespace pd
