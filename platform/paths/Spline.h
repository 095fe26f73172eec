#pragma once
// Curve maths shared by the path components: a Catmull-Rom curve through a list of points, open or
// closed, sampled into an arc-length table so callers can ask for a point at a distance.
#include <vector>

#include "platform/core/Math.h"

namespace pd {

// Point of the uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1).
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

class Spline {
 public:
  // Rebuilds from control points. A closed spline runs back from the last point to the first.
  // Fewer than two points make an empty spline (length 0, every query answers the single point).
  void Build(const std::vector<Vector3>& points, bool closed, int samplesPerSegment = 16);

  float length() const { return length_; }
  bool closed() const { return closed_; }
  bool empty() const { return samples_.empty(); }
  int segmentCount() const;

  // A distance on the curve: wrapped into [0, length) when closed, clamped to [0, length] when open.
  float Standardize(float distance) const;
  Vector3 PointAtDistance(float distance) const;
  // Unit tangent in the direction of travel (forward when the curve is degenerate).
  Vector3 TangentAtDistance(float distance) const;
  // Point at a curve parameter: 0 = first control point, k = control point k.
  Vector3 PointAtParameter(float u) const;

 private:
  struct Sample {
    float distance;  // from the start
    float u;         // curve parameter
  };
  float ParameterAtDistance(float distance) const;
  Vector3 Control(int i) const;

  std::vector<Vector3> points_;
  std::vector<Sample> samples_;
  float length_ = 0.f;
  bool closed_ = false;
};

}  // namespace pd
