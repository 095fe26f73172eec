/*
 * Measures a lane's segments, starts its count of held points, and reserves a run of points for an
 * agent either whole or not at all.
 */
#include "platform/traffic/Lane.h"

namespace pd {

float Lane::SegmentLength(int i) const {
  if (i < 0 || i + 1 >= pointCount()) return 0.f;
  return Vector3::Distance(points[i].position, points[i + 1].position);
}

void Lane::CountHeld() {
  int32_t held = 0;
  for (LanePoint& p : points) {
    p.held_ = held_.get();
    if (!p.IsFree()) ++held;
  }
  held_->store(held, std::memory_order_relaxed);
  // NoPointHeld compares these with `points`, so a reallocated or resized vector no longer passes
  // as counted.
  counted_ = points.data();
  countedSize_ = points.size();
}

bool Lane::Reserve(int32_t agent, int firstPoint, float lengthMeters, ReservedPoints& queue) {
  const int n = pointCount();
  if (firstPoint < 0 || firstPoint >= n || agent < 0) return false;
  const int before = queue.count();
  float spanned = 0.f;
  int i = firstPoint;
  bool ok = true;
  for (;;) {
    // Points the agent already holds are refused too; otherwise the rollback would release points
    // taken before this call.
    if (queue.full() || !points[i].TryReserveFree(agent)) {
      ok = false;
      break;
    }
    queue.Push({id, i});
    // With points 3 m apart and 7 m asked, this stops at the fourth point, at 9 m.
    if (spanned >= lengthMeters) break;
    if (i + 1 >= n) {
      ok = false;
      break;
    }
    spanned += SegmentLength(i);
    ++i;
  }
  if (ok) return true;
  // Roll back what this call took (the points it pushed).
  for (int k = queue.count() - 1; k >= before; --k) points[queue[k].point].Release(agent);
  while (queue.count() > before) queue.PopBack();
  return false;
}

}  // namespace pd
