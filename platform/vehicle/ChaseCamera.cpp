/*
 * Moves a camera after a vehicle, smoothly and without passing through walls. On each LateUpdate
 * the base class eases a level heading towards the target's, asks the subclass's Desired for a
 * position, look point and up vector, glides towards that position, and lets Unblocked pull the
 * result in. The subclasses differ in how they use that heading. Clearing snapped_ makes the next
 * update jump straight into place instead of gliding. Desired reads the target unchecked, so
 * callers must first see that Followed is not null.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace pd {

namespace {

Vector3 Flat(Vector3 v) {
  v.y = 0.f;
  // A target pointing straight up or down has no level heading, so world forward stands in rather
  // than a zero vector.
  return v.sqrMagnitude() > 1e-6f ? v.normalized() : Vector3::forward();
}

float Speed(GameObject* go) {
  if (auto* rb = go->GetComponentInParent<Rigidbody>()) return rb->velocity().magnitude();
  return 0.f;
}

}  // namespace

Vector3 ChaseCamera::Unblocked(const Vector3& from, const Vector3& to) const {
  Vector3 d = to - from;
  float len = d.magnitude();
  if (len < 1e-3f) return to;
  GameObject* followed = Followed();
  std::array<RaycastHit, 8> hits;
  // The ray runs from the look point out to the camera, and the first hit that is not part of the
  // target decides, so this relies on hits arriving nearest first.
  int n = Physics::RaycastNonAlloc(from, d / len, hits, len, obstacleLayers, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    bool own = false;
    if (followed)
      for (Transform* t = &h.collider->gameObject()->transform(); t; t = t->parent())
        if (t == &followed->transform()) own = true;
    if (own) continue;
    // A wall 4 m out puts the camera at 3.7 m; the floor of 0.5 m keeps it from landing on the
    // look point.
    return from + d / len * std::max(0.5f, h.distance - 0.3f);
  }
  return to;
}

void ChaseCamera::SnapToTarget() {
  GameObject* f = Followed();
  if (!f) return;
  smoothedForward_ = Flat(f->transform().forward());
  Vector3 pos, look, up;
  Desired(pos, look, up);
  Transform& t = gameObject()->transform();
  t.SetPosition(Unblocked(look, pos));
  Vector3 dir = look - t.position();
  if (dir.sqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::LookRotation(dir.normalized(), up));
  snapped_ = true;
}

void ChaseCamera::LateUpdate() {
  GameObject* f = Followed();
  if (!f) return;
  if (!snapped_) SnapToTarget();
  float dt = Time::deltaTime();
  // The exponential makes the easing independent of frame rate: at sharpness 6, two frames of 1/60
  // s leave the same 82 percent of the gap as one of 1/30 s.
  float kr = 1.f - std::exp(-rotationSharpness * dt);
  float kp = 1.f - std::exp(-followSharpness * dt);
  smoothedForward_ = Vector3::LerpUnclamped(smoothedForward_, Flat(f->transform().forward()), kr).normalized();
  Vector3 pos, look, up;
  Desired(pos, look, up);
  Transform& t = gameObject()->transform();
  Vector3 next = Vector3::LerpUnclamped(t.position(), pos, kp);
  t.SetPosition(Unblocked(look, next));
  Vector3 dir = look - t.position();
  if (dir.sqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::LookRotation(dir.normalized(), up));
  // The view is widest from 50 m/s; at 25 m/s the defaults give 67.5 degrees.
  float speedShare = Mathf::Clamp01(Speed(f) / 50.f);
  fieldOfView = Mathf::Lerp(baseFieldOfView, maxFieldOfView, speedShare);
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = fieldOfView;
}

void CarCamera::SetTarget(GameObject* car) {
  playerCar = car;
  snapped_ = false;
}

void CarCamera::Desired(Vector3& position, Vector3& lookAt, Vector3& up) {
  Transform& c = playerCar->transform();
  lookAt = c.position() + Vector3::up() * lookHeight;
  position = c.position() - smoothedForward_ * distance + Vector3::up() * height;
  up = Vector3::up();
}

void BikeCamera::Desired(Vector3& position, Vector3& lookAt, Vector3& up) {
  Transform& b = target->transform();
  lookAt = b.position() + Vector3::up() * lookHeight;
  position = b.position() - smoothedForward_ * distance + Vector3::up() * height;
  // Only a share of the lean is taken over: a bike leaning 40 degrees rolls the view by about 12
  // at the default share.
  up = Vector3::Lerp(Vector3::up(), b.up(), rollShare).normalized();
}

void FlyingCamera::ResetView() {
  if (GameObject* t = target.get()) yaw_ = t->transform().eulerAngles().y;
  pitch_ = 15.f;
  snapped_ = false;
}

void FlyingCamera::Desired(Vector3& position, Vector3& lookAt, Vector3& up) {
  yaw_ = Mathf::Repeat(yaw_ + Input::GetAxis("Mouse X") * lookSensitivity.x, 360.f);
  pitch_ = Mathf::Clamp(pitch_ - Input::GetAxis("Mouse Y") * lookSensitivity.y, minPitch, maxPitch);
  Transform& t = target->transform();
  lookAt = t.position() + Vector3::up() * lookHeight;
  Quaternion rot = Quaternion::Euler(pitch_, yaw_, 0.f);
  position = lookAt + rot * Vector3(0.f, 0.f, -distance) + Vector3::up() * (height * 0.25f);
  up = Vector3::up();
}

void JetCamera::Desired(Vector3& position, Vector3& lookAt, Vector3& up) {
  Transform& t = target->transform();
  // In the air the raw nose direction is used, so loops and climbs are followed; the levelled
  // heading serves on the ground.
  Vector3 fwd = onSurface ? smoothedForward_ : t.forward();
  lookAt = t.position() + fwd * 10.f;
  position = t.position() - fwd * distance + (onSurface ? Vector3::up() : t.up()) * height;
  up = onSurface ? Vector3::up() : t.up();
}

}  // namespace pd
