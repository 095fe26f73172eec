/*
 * Turns control points into a curve kept in local space and answers position and direction queries
 * in world space. Queries reach the curve through EnsureBuilt, which builds only while dirty_ is
 * set, so Rebuild itself is cheap and several edits in a row cost one build. The path classes add
 * wrapping, unit conversion and orientation on top.
 */
#include "platform/paths/SplinePath.h"

#include "platform/core/GameObject.h"

namespace pd {

void PathComponent::Rebuild() { dirty_ = true; }

void PathComponent::CollectPoints(std::vector<Vector3>& out) const {
  // Explicit points win over children; with neither, the list ends up empty.
  out.clear();
  if (!points.empty()) {
    out = points;
    return;
  }
  if (!gameObject()) return;
  for (Transform* child : gameObject()->transform().children()) out.push_back(child->localPosition());
}

void PathComponent::EnsureBuilt() const {
  if (!dirty_) return;
  CollectPoints(built_);
  spline_.Build(built_, IsClosed(), samplesPerSegment);
  dirty_ = false;
}

const Spline& PathComponent::spline() const {
  EnsureBuilt();
  return spline_;
}

float PathComponent::length() const { return spline().length(); }

Vector3 PathComponent::PointAt(float distance) const {
  return transform()->TransformPoint(spline().PointAtDistance(distance));
}

Vector3 PathComponent::TangentAt(float distance) const {
  return transform()->TransformDirection(spline().TangentAtDistance(distance)).normalized();
}

int PathComponent::controlPointCount() const {
  EnsureBuilt();
  return static_cast<int>(built_.size());
}

// An index out of range yields the object's own position instead of failing.
Vector3 PathComponent::ControlPoint(int index) const {
  EnsureBuilt();
  if (index < 0 || index >= static_cast<int>(built_.size())) return transform()->position();
  return transform()->TransformPoint(built_[static_cast<size_t>(index)]);
}

float SplinePath::StandardizeDistance(float distance) const { return spline().Standardize(distance); }

float CinematicPath::WrapDistance(float distance) const { return spline().Standardize(distance); }

float CinematicPath::ToDistance(float value, PathUnits units) const {
  return units == PathUnits::Normalized ? value * length() : value;
}

// On a looped path of length 400, normalized 1.25 becomes 500, wraps to 100 and returns 0.25;
// unlooped it clamps to 400 and returns 1. A zero length returns 0, which avoids dividing by it.
float CinematicPath::WrapUnits(float value, PathUnits units) const {
  float d = WrapDistance(ToDistance(value, units));
  if (units == PathUnits::Normalized) return length() > 0.f ? d / length() : 0.f;
  return d;
}

Vector3 CinematicPath::PositionAt(float value, PathUnits units) const { return PointAt(ToDistance(value, units)); }

Quaternion CinematicPath::OrientationAt(float value, PathUnits units) const {
  Vector3 t = TangentAt(ToDistance(value, units));
  // World up can't steady the roll when travel is almost parallel to it, so world forward takes
  // its place.
  if (std::fabs(Vector3::Dot(t, Vector3::up())) > 0.999f) return Quaternion::LookRotation(t, Vector3::forward());
  return Quaternion::LookRotation(t, Vector3::up());
}

}  // namespace pd
