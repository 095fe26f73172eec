/*
 * Holds the shared flight formulas as free functions without state: the controllers pass in the
 * current motion and apply the returned force or acceleration themselves.
 */
#include "platform/vehicle/FlightMath.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pd::Flight {

float ThrustForClimb(float mass, float gravity, float vy, float wantVy, float gain, float upDotY, float maxThrust) {
  // Gravity is cancelled first, then the speed error is corrected. For 1000 kg, gravity 9.8, gain
  // 2 and 2 m/s wanted from rest: 13.8 m/s squared, so 13800 N when upright.
  float accel = gravity + gain * (wantVy - vy);
  // Tilt is made up for only to 60 degrees; the floor stops the thrust from growing without bound
  // as the body goes sideways.
  float thrust = mass * accel / std::max(upDotY, 0.5f);
  return Mathf::Clamp(thrust, 0.f, maxThrust);
}

Vector3 AttitudeAcceleration(const Quaternion& current, const Quaternion& target, const Vector3& angularVelocity,
                             float stiffness, float damping) {
  Quaternion err = target * current.inverse();
  // A quaternion and its negative are the same rotation; a positive w picks the shorter way round.
  if (err.w < 0.f) err = {-err.x, -err.y, -err.z, -err.w};
  float w = Mathf::Clamp(err.w, -1.f, 1.f);
  float angle = 2.f * std::acos(w);
  float s = std::sqrt(std::max(0.f, 1.f - w * w));
  // Near zero angle the axis cannot be computed, so only the damping term is left.
  Vector3 axis = s > 1e-4f ? Vector3(err.x, err.y, err.z) / s : Vector3{};
  return axis * (angle * stiffness) - angularVelocity * damping;
}

float HeightAboveGround(const Vector3& origin, const Rigidbody* self, float maxDistance) {
  std::array<RaycastHit, 8> hits;
  int n = Physics::RaycastNonAlloc(origin, Vector3::down(), hits, maxDistance, Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    if (self) {
      bool own = h.collider->attachedRigidbody() == self;
      for (const Transform* t = &h.collider->gameObject()->transform(); t && !own; t = t->parent())
        if (t == self->transform()) own = true;
      if (own) continue;
    }
    return h.distance;
  }
  return 9999.f;
}

float LiftCoefficient(float angleOfAttack, float liftSlope, float zeroLift, float stallAngle) {
  float a = angleOfAttack;
  float sign = a < 0.f ? -1.f : 1.f;
  float m = std::fabs(a);
  float peak = liftSlope * stallAngle;
  float cl;
  if (m <= stallAngle) {
    cl = liftSlope * m;
  } else if (m <= stallAngle * 2.f) {
    float f = (m - stallAngle) / stallAngle;
    // With slope 0.1 and stall angle 15 the peak is 1.5; 22.5 degrees gives 1.0 and 30 gives 0.5,
    // meeting the flat part without a jump.
    cl = peak * (1.f - f * (2.f / 3.f));
  } else {
    cl = peak / 3.f;
  }
  return zeroLift + sign * cl;
}

float DragCoefficient(float liftCoefficient, float parasitic, float induced) {
  return parasitic + induced * liftCoefficient * liftCoefficient;
}

}  // namespace pd::Flight
