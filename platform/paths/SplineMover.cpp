/*
 * Advances a distance along a path on each update and writes the matching position and rotation to
 * the object's transform. SetPath only resets the state, so StartMove must follow before anything
 * moves; from then on Update adds to distance_ and Place turns it into a pose. moving_ gates the
 * update, and reachedEnd_ keeps Resume from restarting a finished flight.
 */
#include "platform/paths/SplineMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace pd {

void SplineMover::SetPath(SplinePath* p) {
  path = p;
  moving_ = false;
  reachedEnd_ = false;
  distance_ = 0.f;
}

void SplineMover::StartMove() {
  distance_ = 0.f;
  reachedEnd_ = false;
  moving_ = path.alive();
  if (moving_) Place();
}

void SplineMover::Stop() {
  moving_ = false;
  distance_ = 0.f;
}

void SplineMover::Resume() {
  if (path && !reachedEnd_) moving_ = true;
}

float SplineMover::Progress() const {
  SplinePath* p = path.get();
  if (!p || p->length() <= 0.f) return reachedEnd_ ? 1.f : 0.f;
  return Mathf::Clamp01(distance_ / p->length());
}

// A positive duration overrides speed: a path of length 200 with duration 20 gives 10 units per
// second.
float SplineMover::CurrentSpeed() const {
  SplinePath* p = path.get();
  if (duration > 0.f && p) return p->length() / duration;
  return speed;
}

void SplineMover::Start() {
  if (moveOnStart) StartMove();
}

void SplineMover::Update() {
  if (!moving_) return;
  SplinePath* p = path.get();
  if (!p) {
    moving_ = false;
    return;
  }
  float len = p->length();
  distance_ += CurrentSpeed() * Time::deltaTime();
  bool wraps = p->closed || loop;
  if (!wraps && distance_ >= len) {
    distance_ = len;
    Place();
    moving_ = false;
    reachedEnd_ = true;
    // Raised last, with the state already settled, so a handler may call StartMove without this
    // method overwriting it.
    onPathEnd.Raise();
    return;
  }
  // Keeps the overshoot when lapping: at length 100, distance 250 becomes 50.
  if (wraps && len > 0.f && distance_ >= len) distance_ -= len * std::floor(distance_ / len);
  Place();
}

void SplineMover::Place() {
  SplinePath* p = path.get();
  if (!p) return;
  Transform& t = gameObject()->transform();
  t.SetPosition(p->PointAt(distance_));
  if (GameObject* look = lookTarget.get()) {
    Vector3 d = look->transform().position() - t.position();
    if (d.sqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::LookRotation(d.normalized()));
  } else if (orientToPath) {
    Vector3 d = p->TangentAt(distance_);
    // On a nearly vertical tangent the object keeps the rotation it had.
    if (std::fabs(Vector3::Dot(d, Vector3::up())) < 0.999f) t.SetRotation(Quaternion::LookRotation(d));
  }
}

const MethodTable& SplineMover::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"StartMove", &SplineMover::StartMove},
      {"Stop", &SplineMover::Stop},
      {"Pause", &SplineMover::Pause},
      {"Resume", &SplineMover::Resume},
  });
  return table;
}

}  // namespace pd
