#pragma once
// The traffic network: every lane, and the junctions that connector lanes cross. Built once (from
// the city's content or a test), then only the reservation marks and junction owners change.
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/traffic/Lane.h"

namespace pd {

// A junction lets one vehicle cross at a time: the one that holds it. An approach flagged `yield`
// takes it only when no priority approach had a vehicle waiting in the last step.
class Junction {
 public:
  Vector3 center;

  Junction() = default;
  explicit Junction(Vector3 c) : center(c) {}
  Junction(const Junction& o) : center(o.center), owner_(o.owner_.load()), priorityWaitStep_(o.priorityWaitStep_.load()) {}

  int32_t owner() const { return owner_.load(std::memory_order_acquire); }
  bool TryAcquire(int32_t agent, bool yielding, uint64_t step) {
    if (yielding && priorityWaitStep_.load(std::memory_order_relaxed) + 1 >= step) return owner() == agent;
    int32_t expected = -1;
    if (owner_.compare_exchange_strong(expected, agent, std::memory_order_acq_rel)) return true;
    return expected == agent;
  }
  void Release(int32_t agent) {
    int32_t expected = agent;
    owner_.compare_exchange_strong(expected, -1, std::memory_order_acq_rel);
  }
  void Reset() {
    owner_.store(-1);
    priorityWaitStep_.store(0);
  }
  void NotePriorityWaiting(uint64_t step) { priorityWaitStep_.store(step + 1, std::memory_order_relaxed); }

 private:
  std::atomic<int32_t> owner_{-1};
  std::atomic<uint64_t> priorityWaitStep_{0};  // step + 1 of the last priority wait, 0 for none
};

class LaneNetwork {
 public:
  // Returns the new lane's index (also stored in its `id`).
  int32_t AddLane(Lane lane);
  int32_t AddJunction(Vector3 center);

  std::vector<Lane>& lanes() { return lanes_; }
  const std::vector<Lane>& lanes() const { return lanes_; }
  int laneCount() const { return static_cast<int>(lanes_.size()); }
  Lane* lane(int32_t i) { return i >= 0 && i < laneCount() ? &lanes_[i] : nullptr; }
  const Lane* lane(int32_t i) const { return i >= 0 && i < laneCount() ? &lanes_[i] : nullptr; }
  LanePoint* point(PointRef p);
  Junction* junction(int32_t i) { return i >= 0 && i < static_cast<int>(junctions_.size()) ? &junctions_[i] : nullptr; }
  int junctionCount() const { return static_cast<int>(junctions_.size()); }

  // Horizontal bounds of every point (x, z).
  Vector2 boundsMin() const { return min_; }
  Vector2 boundsMax() const { return max_; }
  int totalPoints() const { return totalPoints_; }

  // Frees every point and junction.
  void ReleaseAll();

 private:
  std::vector<Lane> lanes_;
  std::vector<Junction> junctions_;
  Vector2 min_{0, 0}, max_{0, 0};
  int totalPoints_ = 0;
};

}  // namespace pd
