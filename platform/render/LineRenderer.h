#pragma once
// A line through world points, drawn flat and unlit with a width in metres (a route on the ground,
// a path on the map). Headless it is data. Set the count first, then the points; a count that
// stays within the capacity already reached does not allocate.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {

class LineRenderer : public Component {
 public:
  float startWidth = 1.f;
  float endWidth = 1.f;
  Color color = Color::white();

  int positionCount() const { return count_; }
  void SetPositionCount(int n) {
    count_ = n < 0 ? 0 : n;
    if (static_cast<int>(points_.size()) < count_) points_.resize(static_cast<size_t>(count_));
  }
  // Out-of-range indices are ignored (read as the origin).
  void SetPosition(int i, const Vector3& p) {
    if (i >= 0 && i < count_) points_[static_cast<size_t>(i)] = p;
  }
  Vector3 GetPosition(int i) const { return i >= 0 && i < count_ ? points_[static_cast<size_t>(i)] : Vector3{}; }
  float WidthAt(int i) const {
    if (count_ <= 1) return startWidth;
    float t = static_cast<float>(i) / static_cast<float>(count_ - 1);
    return startWidth + (endWidth - startWidth) * t;
  }

 private:
  std::vector<Vector3> points_;
  int count_ = 0;
};

}  // namespace pd
