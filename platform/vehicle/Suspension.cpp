#include "platform/vehicle/Suspension.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

namespace {

// The vehicle's own: anything below its body's object (which also covers every collider the body
// carries, since a collider's body is found on it or above it).
bool IsOwn(const Collider* c, const Rigidbody& body) {
  if (!c) return true;
  const Transform* root = body.transform();
  for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent())
    if (t == root) return true;
  return false;
}

}  // namespace

void StepWheel(Rigidbody& body, const Transform& frame, const WheelSetup& setup, WheelState& state,
               const SuspensionSettings& s, const WheelDrive& drive, float massShare, float dt) {
  Vector3 up = frame.up();
  Vector3 mount = frame.TransformPoint(setup.mount);
  float rayLength = s.restLength + setup.radius;

  // The ray passes through the vehicle's own body untested; only something else below the
  // vehicle's root that does not move with the body (rare) needs the full list of hits.
  RaycastHit nearest;
  std::array<RaycastHit, 6> hits;
  RaycastHit* ground = nullptr;
  if (PhysicsWorld::Of(body.engine())
          .RaycastPast(&body, mount, -up, nearest, rayLength, s.groundLayers, QueryTriggerInteraction::Ignore)) {
    if (!IsOwn(nearest.collider, body)) {
      ground = &nearest;
    } else {
      int n = Physics::RaycastNonAlloc(mount, -up, hits, rayLength, s.groundLayers, QueryTriggerInteraction::Ignore);
      for (int i = 0; i < n; ++i)
        if (!IsOwn(hits[static_cast<size_t>(i)].collider, body)) {
          ground = &hits[static_cast<size_t>(i)];
          break;
        }
    }
  }
  if (ground && ground->distance > rayLength) ground = nullptr;

  float previous = state.compression;
  bool wasGrounded = state.grounded;
  if (!ground) {
    state.grounded = false;
    state.compression = 0.f;
    state.load = 0.f;
    state.slipLateral = 0.f;
    return;
  }
  state.grounded = true;
  state.contactPoint = ground->point;
  state.contactNormal = ground->normal;
  state.compression = Mathf::Clamp(rayLength - ground->distance, 0.f, s.restLength);
  // A wheel that just touched down has no previous travel to compare with.
  float compressionSpeed = wasGrounded && dt > 0.f ? (state.compression - previous) / dt : 0.f;
  compressionSpeed = Mathf::Clamp(compressionSpeed, -4.f, 4.f);
  float load = s.stiffness * state.compression + s.damping * compressionSpeed;
  load = std::max(0.f, load);
  state.load = load;
  body.AddForceAtPosition(up * load, mount);

  // Tyre frame on the ground.
  Quaternion steer = Quaternion::AngleAxis(state.steerAngle, up);
  Vector3 heading = Vector3::ProjectOnPlane(steer * frame.forward(), state.contactNormal).normalized();
  Vector3 side = Vector3::Cross(state.contactNormal, heading).normalized();
  Vector3 v = body.GetPointVelocity(state.contactPoint);
  float vLong = Vector3::Dot(v, heading);
  float vLat = Vector3::Dot(v, side);
  state.slipLateral = vLat;

  float share = std::max(massShare, 1.f);
  // Across: cancel the sideways slide, as far as the grip allows.
  float lateral = -vLat * share / dt * 0.9f;
  float maxLat = s.lateralGrip * drive.gripFactor * load;
  lateral = Mathf::Clamp(lateral, -maxLat, maxLat);
  // Along: engine, brakes, a little rolling resistance.
  float longitudinal = drive.driveForce;
  if (drive.brakeForce > 0.f) {
    float stop = -vLong * share / dt;  // what would stop the wheel this step
    longitudinal += Mathf::Clamp(stop, -drive.brakeForce, drive.brakeForce);
  }
  longitudinal -= vLong * share * 0.015f;
  float maxLong = s.longitudinalGrip * load;
  longitudinal = Mathf::Clamp(longitudinal, -maxLong, maxLong);
  // Friction circle: the tyre cannot give both in full.
  float limit = std::max(maxLat, maxLong);
  float total = std::sqrt(lateral * lateral + longitudinal * longitudinal);
  if (total > limit && total > 1e-3f) {
    lateral *= limit / total;
    longitudinal *= limit / total;
  }

  // Apply near the height of the body's centre so cornering does not roll the car over.
  Vector3 centre = body.position();
  Vector3 at = state.contactPoint;
  float h = Vector3::Dot(at - centre, up);
  at -= up * (h * (1.f - s.rollInfluence));
  body.AddForceAtPosition(heading * longitudinal + side * lateral, at);

  state.spinAngle = Mathf::Repeat(state.spinAngle + vLong / std::max(setup.radius, 0.05f) * Mathf::Rad2Deg * dt, 360.f);
}

void PlaceWheelVisual(const Transform& frame, const WheelSetup& setup, const WheelState& state,
                      const SuspensionSettings& s) {
  GameObject* visual = setup.visual.get();
  if (!visual) return;
  float drop = s.restLength - state.compression;
  Vector3 local = setup.mount - Vector3::up() * drop;
  Transform& t = visual->transform();
  if (t.parent() == &frame) {
    t.SetLocalPosition(local);
    t.SetLocalRotation(Quaternion::AngleAxis(state.steerAngle, Vector3::up()) *
                       Quaternion::AngleAxis(state.spinAngle, Vector3::right()) *
                       Quaternion::AngleAxis(90.f, Vector3::forward()));
  } else {
    t.SetPosition(frame.TransformPoint(local));
  }
}

}  // namespace pd
