/*
 * Turns control points into a Catmull-Rom curve that can be queried by distance travelled as well
 * as by raw parameter. Build walks the curve in short chords and records running length against
 * parameter. Distance queries first wrap or clamp the distance, then interpolate a parameter from
 * that table and evaluate the curve there, so they depend on Build having run.
 */
#include "platform/paths/Spline.h"

#include <algorithm>
#include <cmath>

namespace pd {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return ((p1 * 2.f) + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

int Spline::segmentCount() const {
  int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vector3 Spline::Control(int i) const {
  int n = static_cast<int>(points_.size());
  // The double modulo keeps negative indices in range: with n = 4, i = -1 gives (-1 + 4) % 4 = 3.
  if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
  // Open ends: mirror the neighbour so the curve starts and ends on the end points with a tangent
  // along the first and last legs.
  if (i < 0) return points_[0] * 2.f - points_[1];
  if (i >= n) return points_[static_cast<size_t>(n - 1)] * 2.f - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(i)];
}

void Spline::Build(const std::vector<Vector3>& points, bool closed, int samplesPerSegment) {
  points_ = points;
  // Must be set before segmentCount() below, which reads it; fewer than three points always make
  // an open curve.
  closed_ = closed && points.size() >= 3;
  samples_.clear();
  length_ = 0.f;
  if (points_.size() < 2) return;
  samplesPerSegment = std::max(samplesPerSegment, 1);
  int segments = segmentCount();
  samples_.reserve(static_cast<size_t>(segments * samplesPerSegment + 1));
  samples_.push_back({0.f, 0.f});
  Vector3 prev = PointAtParameter(0.f);
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samplesPerSegment; ++k) {
      float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(samplesPerSegment);
      Vector3 p = PointAtParameter(u);
      length_ += Vector3::Distance(prev, p);
      samples_.push_back({length_, u});
      prev = p;
    }
  }
}

Vector3 Spline::PointAtParameter(float u) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  int segments = segmentCount();
  if (closed_) {
    u = Mathf::Repeat(u, static_cast<float>(segments));
  } else {
    u = Mathf::Clamp(u, 0.f, static_cast<float>(segments));
  }
  // At an open curve's end u equals the segment count, so the last segment is used with t = 1.
  int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
  float t = u - static_cast<float>(i);
  return CatmullRom(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), t);
}

float Spline::Standardize(float distance) const {
  if (length_ <= 0.f) return 0.f;
  if (closed_) {
    float d = std::fmod(distance, length_);
    if (d < 0.f) d += length_;
    // Adding length_ to a tiny negative remainder can round to length_ itself, which is the start
    // again.
    return d >= length_ ? 0.f : d;
  }
  return Mathf::Clamp(distance, 0.f, length_);
}

float Spline::ParameterAtDistance(float distance) const {
  if (samples_.size() < 2) return 0.f;
  float d = Standardize(distance);
  // Finds the first sample at or past d. Between samples (2, 0.5) and (4, 0.75), d = 3 gives f =
  // 0.5 and u = 0.625.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                             [](const Sample& s, float v) { return s.distance < v; });
  if (it == samples_.begin()) return samples_.front().u;
  if (it == samples_.end()) return samples_.back().u;
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  float span = b.distance - a.distance;
  float f = span > 1e-6f ? (d - a.distance) / span : 0.f;
  return a.u + (b.u - a.u) * f;
}

Vector3 Spline::PointAtDistance(float distance) const { return PointAtParameter(ParameterAtDistance(distance)); }

Vector3 Spline::TangentAtDistance(float distance) const {
  if (length_ <= 0.f) return Vector3::forward();
  float h = std::min(0.05f, length_ * 0.001f);
  float d = Standardize(distance);
  float a = d - h, b = d + h;
  // Open ends use a one-sided difference; on a closed curve PointAtDistance wraps a and b across
  // the seam.
  if (!closed_) {
    a = std::max(a, 0.f);
    b = std::min(b, length_);
  }
  Vector3 t = PointAtDistance(b) - PointAtDistance(a);
  Vector3 n = t.normalized();
  return n.sqrMagnitude() > 0.f ? n : Vector3::forward();
}

}  // namespace pd
