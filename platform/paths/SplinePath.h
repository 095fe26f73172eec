#pragma once
// Paths laid in a scene: control points in the object's local space (or, when `points` is empty,
// the positions of its children in order), joined by a smooth curve through every point.
//
// SplinePath is the open or closed path a SplineMover flies along (the intro camera flights).
// CinematicPath is a looped track (the train): position and orientation at a distance along it,
// and the wrapped form of any distance.
//
// The curve is built on first use. After changing `points`, `closed` or the children, call
// Rebuild(). Moving the path's object needs no rebuild: queries answer in world space.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/paths/Spline.h"

namespace pd {

class PathComponent : public Component {
 public:
  std::vector<Vector3> points;  // local space; empty: the children's positions
  int samplesPerSegment = 16;

  void Rebuild();
  // Length in the path's local units (metres unless the object is scaled).
  float length() const;
  // Distance along the path, in world space.
  Vector3 PointAt(float distance) const;
  Vector3 TangentAt(float distance) const;
  // The path's control points in world space.
  Vector3 ControlPoint(int index) const;
  int controlPointCount() const;

 protected:
  virtual bool IsClosed() const = 0;
  const Spline& spline() const;

 private:
  mutable Spline spline_;
  mutable std::vector<Vector3> built_;
  mutable bool dirty_ = true;
  void CollectPoints(std::vector<Vector3>& out) const;
  void EnsureBuilt() const;
};

class SplinePath : public PathComponent {
 public:
  bool closed = false;

  float StandardizeDistance(float distance) const;

 protected:
  bool IsClosed() const override { return closed; }
};

enum class PathUnits {
  Distance,    // metres along the path
  Normalized,  // 0 at the start, 1 after one whole lap
};

class CinematicPath : public PathComponent {
 public:
  bool looped = true;

  float PathLength() const { return length(); }
  // The distance brought into [0, length) on a loop (clamped to [0, length] when not looped).
  float WrapDistance(float distance) const;
  float WrapUnits(float value, PathUnits units) const;
  float ToDistance(float value, PathUnits units) const;
  Vector3 PositionAt(float value, PathUnits units = PathUnits::Distance) const;
  // Looking along the direction of travel, up = world up.
  Quaternion OrientationAt(float value, PathUnits units = PathUnits::Distance) const;

 protected:
  bool IsClosed() const override { return looped; }
};

}  // namespace pd
