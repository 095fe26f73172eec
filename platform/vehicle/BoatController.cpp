/*
 * Floats a rigid body on a flat sea level and drives it with thrust, drag and rudder torque.
 * FixedUpdate handles the float points first, since these decide whether the boat is in the water;
 * out of it, no engine or rudder force is applied. Inputs come from an external controller, from
 * held values or from the input axes, in that order of preference.
 */
#include "platform/vehicle/BoatController.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"

namespace pd {

void BoatController::SetInputs(float throttle, float rudder) {
  extThrottle_ = Mathf::Clamp(throttle, -1.f, 1.f);
  extRudder_ = Mathf::Clamp(rudder, -1.f, 1.f);
}
void BoatController::SetThrottle(float t) {
  // Throttle and steering are held separately, so holding one leaves the other on its input axis.
  holdThrottle_ = true;
  heldThrottle_ = Mathf::Clamp(t, -1.f, 1.f);
}
void BoatController::SetSteer(float s) {
  holdSteer_ = true;
  heldSteer_ = Mathf::Clamp(s, -1.f, 1.f);
}

void BoatController::ReportSpeed() {
  Vector3 p = transform()->position();
  char line[160];
  std::snprintf(line, sizeof line, "boat speed %.1f km/h at (%.1f, %.1f, %.1f)", static_cast<double>(speed),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
  engine().Announce(line);
}

void BoatController::Awake() { body_ = GetComponent<Rigidbody>(); }

void BoatController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || rb->isKinematic) return;
  Transform& t = gameObject()->transform();
  float sea = RenderSettings::look.get().seaLevel;

  // Floats.
  int wet = 0;
  for (const Vector3& local : floatPoints) {
    Vector3 p = t.TransformPoint(local);
    float depth = sea - p.y;
    if (depth <= 0.f) continue;
    ++wet;
    float vy = rb->GetPointVelocity(p).y;
    // Lift grows with depth up to 1.5, so a deeply sunk point is not shot upward. The damping term
    // reduces the push on a rising point and increases it on a sinking one, and the lower bound
    // below keeps water from ever pulling the hull down.
    float f = buoyancy * std::min(depth, 1.5f) - waterDamping * vy;
    rb->AddForceAtPosition(Vector3::up() * std::max(0.f, f), p);
  }
  inWater = wet > 0;
  Vector3 v = rb->velocity();
  speed = v.magnitude() * 3.6f;
  // The speed is already updated here, but throttleInput and rudderInput keep their last values
  // while the boat is out of the water.
  if (!inWater) return;

  float throttle = 0.f, rudder = 0.f;
  if (canControl) {
    if (externalController) {
      throttle = extThrottle_;
      rudder = extRudder_;
    } else {
      throttle = holdThrottle_ ? heldThrottle_ : Input::GetAxis("Vertical");
      rudder = holdSteer_ ? heldSteer_ : Input::GetAxis("Horizontal");
    }
  }
  if (!engineRunning) throttle = 0.f;
  throttleInput = throttle;
  rudderInput = rudder;

  Vector3 fwd = t.forward();
  // Flattened so that a pitched bow does not aim the thrust into the sea or the sky.
  fwd.y = 0.f;
  fwd = fwd.normalized();
  Vector3 side = Vector3::Cross(Vector3::up(), fwd);
  float along = Vector3::Dot(v, fwd);
  float across = Vector3::Dot(v, side);
  rb->AddForce(fwd * (throttle * thrust * (throttle < 0.f ? 0.5f : 1.f)));
  // Multiplying by mass makes the slowing the same for light and heavy boats. Separate factors let
  // the hull resist sliding sideways differently from running forward.
  rb->AddForce(-side * (across * sideDrag * rb->mass) - fwd * (along * forwardDrag * rb->mass));
  // The rudder needs water flowing past it: no turn at rest, half strength at 5 m/s and the full
  // 1.5 from 15 m/s. Going astern makes it negative, which reverses the turn.
  float bite = Mathf::Clamp(along / 10.f, -1.f, 1.5f);
  rb->AddTorque(Vector3::up() * (rudder * rudderPower * bite), ForceMode::Acceleration);
}

const MethodTable& BoatController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SetThrottle", &BoatController::SetThrottle},
      {"SetSteer", &BoatController::SetSteer},
      {"ReleaseInputs", &BoatController::ReleaseInputs},
      {"ReportSpeed", &BoatController::ReportSpeed},
      {"KillEngine", &BoatController::KillEngine},
      {"StartEngine", &BoatController::StartEngine},
  });
  return table;
}

}  // namespace pd
