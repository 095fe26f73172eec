#pragma once
// Small pieces of flight shared by the flying vehicles: holding a climb rate with vertical thrust,
// turning a body towards an attitude, measuring the height above the ground, and the wing of a
// fixed-wing aircraft (lift and drag coefficients with a stall).
#include "platform/core/Math.h"

namespace pd {

class Rigidbody;

namespace Flight {

// Thrust (newtons, along the body's up) that drives the vertical speed towards `wantVy`.
// `upDotY` is how upright the body is (its up's world y); the thrust makes up for a tilt.
float ThrustForClimb(float mass, float gravity, float vy, float wantVy, float gain, float upDotY, float maxThrust);

// Angular acceleration (radians per second squared, world axes) turning `current` towards
// `target` like a damped spring.
Vector3 AttitudeAcceleration(const Quaternion& current, const Quaternion& target, const Vector3& angularVelocity,
                             float stiffness, float damping);

// Height of `origin` above whatever is below it that is not part of `self` (9999 when nothing).
float HeightAboveGround(const Vector3& origin, const Rigidbody* self, float maxDistance = 500.f);

// Lift coefficient of a wing at an angle of attack (degrees): rises with the angle up to the
// stall angle, then falls away to a third of its peak at twice the stall angle and beyond.
float LiftCoefficient(float angleOfAttack, float liftSlope, float zeroLift, float stallAngle);
// Drag coefficient for a lift coefficient: parasitic plus induced.
float DragCoefficient(float liftCoefficient, float parasitic, float induced);

}  // namespace Flight
}  // namespace pd
