#include "platform/vehicle/BikeController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

void BikeController::ExtraForces(Rigidbody& body, float dt) {
  Transform& frame = gameObject()->transform();
  steer = steerInput;
  grounded = groundedWheels() > 0;
  // Lean into the turn, more the faster the bike goes.
  float share = Mathf::Clamp01(speed / 60.f);
  float wantLean = -steerInput * maxLeanAngle * share;
  lean_ = Mathf::MoveTowards(lean_, wantLean, 90.f * dt);
  if (GameObject* v = leanVisual.get()) v->transform().SetLocalRotation(Quaternion::AngleAxis(lean_, Vector3::forward()));

  // Keep the body itself upright about its forward axis: roll it back towards level.
  Vector3 fwd = frame.forward();
  Vector3 up = frame.up();
  Vector3 levelRight = Vector3::Cross(Vector3::up(), fwd).normalized();
  Vector3 levelUp = Vector3::Cross(fwd, levelRight).normalized();
  if (levelUp.sqrMagnitude() < 0.5f) return;
  float roll = Vector3::SignedAngle(levelUp, up, fwd) * Mathf::Deg2Rad;
  float rollRate = Vector3::Dot(body.angularVelocity(), fwd);
  float accel = -roll * uprightStrength - rollRate * uprightDamping;
  body.AddTorque(fwd * accel, ForceMode::Acceleration);
}

}  // namespace pd
