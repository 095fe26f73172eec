/*
 * Stores lanes and junctions under their index in the vector; adding more may move the stored
 * ones, so pointers from `lane` or `point` should be taken after building.
 */
#include "platform/traffic/LaneNetwork.h"

#include <algorithm>

namespace pd {

int32_t LaneNetwork::AddLane(Lane lane) {
  lane.id = static_cast<int32_t>(lanes_.size());
  for (const LanePoint& p : lane.points) {
    // The first point sets both corners; starting from (0, 0) would stretch the bounds to the
    // origin.
    if (totalPoints_ == 0) {
      min_ = max_ = {p.position.x, p.position.z};
    } else {
      min_ = {std::min(min_.x, p.position.x), std::min(min_.y, p.position.z)};
      max_ = {std::max(max_.x, p.position.x), std::max(max_.y, p.position.z)};
    }
    ++totalPoints_;
  }
  lanes_.push_back(std::move(lane));
  lanes_.back().CountHeld();
  return lanes_.back().id;
}

int32_t LaneNetwork::AddJunction(Vector3 center) {
  junctions_.emplace_back(center);
  return static_cast<int32_t>(junctions_.size() - 1);
}

LanePoint* LaneNetwork::point(PointRef p) {
  Lane* l = lane(p.lane);
  if (!l || p.point < 0 || p.point >= l->pointCount()) return nullptr;
  return &l->points[p.point];
}

void LaneNetwork::ReleaseAll() {
  for (Lane& l : lanes_)
    for (LanePoint& p : l.points) p.ForceFree();
  for (Junction& j : junctions_) j.Reset();
}

}  // namespace pd
