#pragma once
// One lane of the traffic network: an ordered line of points that vehicles (or walkers) of the
// types in its mask drive along, the lanes it leads into at its end, its neighbours for lane
// changes, and the junction it crosses (connector lanes) or ends at (approach lanes).
//
// Each point carries a reservation mark: free, or taken by one agent. A vehicle reserves the
// points under and ahead of it and releases those it has left behind, so two agents never hold
// the same stretch of lane. Marks are atomic: the spawner's worker and the main thread may both
// reserve, and a point is never handed to two agents.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/traffic/ReservedPoints.h"

namespace pd {

class LanePoint {
 public:
  static constexpr int32_t kFree = -1;

  Vector3 position;

  LanePoint() = default;
  explicit LanePoint(Vector3 p) : position(p) {}
  // A copy belongs to no lane's count until its lane counts it (Lane::CountHeld).
  LanePoint(const LanePoint& o) : position(o.position), reservedBy_(o.reservedBy_.load()) {}
  LanePoint& operator=(const LanePoint& o) {
    position = o.position;
    const int32_t now = o.reservedBy_.load();
    const int32_t was = reservedBy_.exchange(now);
    if ((was == kFree) != (now == kFree)) Count(now == kFree ? -1 : 1);
    return *this;
  }

  bool IsFree() const { return reservedBy_.load(std::memory_order_acquire) == kFree; }
  int32_t reservedBy() const { return reservedBy_.load(std::memory_order_acquire); }
  // Takes the point for `agent`; true also when the agent already holds it.
  bool TryReserve(int32_t agent) {
    int32_t expected = kFree;
    if (reservedBy_.compare_exchange_strong(expected, agent, std::memory_order_acq_rel)) {
      Count(1);
      return true;
    }
    return expected == agent;
  }
  // Takes the point only when it is free (not even held by `agent` already).
  bool TryReserveFree(int32_t agent) {
    int32_t expected = kFree;
    if (!reservedBy_.compare_exchange_strong(expected, agent, std::memory_order_acq_rel)) return false;
    Count(1);
    return true;
  }
  // Frees the point only when `agent` holds it.
  void Release(int32_t agent) {
    int32_t expected = agent;
    if (reservedBy_.compare_exchange_strong(expected, kFree, std::memory_order_acq_rel)) Count(-1);
  }
  void ForceFree() {
    if (reservedBy_.exchange(kFree, std::memory_order_acq_rel) != kFree) Count(-1);
  }

 private:
  friend class Lane;
  void Count(int32_t d) {
    if (held_) held_->fetch_add(d, std::memory_order_relaxed);
  }

  std::atomic<int32_t> reservedBy_{kFree};
  std::atomic<int32_t>* held_ = nullptr;  // the count of held points of the lane that counts this one
};

// Bits of the vehicle-type mask. A vehicle's type is a bit number 0..31.
namespace VehicleTypes {
inline constexpr int kCar = 0;
inline constexpr int kBike = 1;
inline constexpr int kVan = 2;
inline constexpr int kWalker = 8;
inline constexpr uint32_t Bit(int type) { return type >= 0 && type < 32 ? (1u << type) : 0u; }
inline constexpr uint32_t kRoad = (1u << kCar) | (1u << kBike) | (1u << kVan);
inline constexpr uint32_t kWalking = 1u << kWalker;
}  // namespace VehicleTypes

class Lane {
 public:
  std::vector<LanePoint> points;
  uint32_t vehicleTypeMask = VehicleTypes::kRoad;
  std::vector<int32_t> next;  // lanes this one leads into at its last point
  int32_t left = -1, right = -1;  // parallel lanes, same direction, point for point
  int32_t junction = -1;          // connector lanes: the junction they cross
  int32_t approachTo = -1;        // approach lanes: the junction at their end
  bool yield = false;             // an approach that gives way to the junction's priority approaches
  float speedLimit = 13.9f;       // m/s
  int32_t id = -1;

  Lane() = default;
  Lane(Lane&&) noexcept = default;
  Lane& operator=(Lane&&) noexcept = default;
  // A copy starts uncounted (see CountHeld).
  Lane(const Lane& o)
      : points(o.points), vehicleTypeMask(o.vehicleTypeMask), next(o.next), left(o.left), right(o.right),
        junction(o.junction), approachTo(o.approachTo), yield(o.yield), speedLimit(o.speedLimit), id(o.id) {}
  Lane& operator=(const Lane& o) {
    if (this != &o) *this = Lane(o);
    return *this;
  }

  int pointCount() const { return static_cast<int>(points.size()); }
  // From now on the lane keeps a count of its held points, as long as `points` is not changed
  // (the network counts each lane it is given). Not while others reserve.
  void CountHeld();
  // True when the lane keeps its count and no point of it is held: a scan of its points for free
  // ones can take them all as free.
  bool NoPointHeld() const {
    return held_ && counted_ && counted_ == points.data() && countedSize_ == points.size() && held_->load(std::memory_order_relaxed) == 0;
  }
  bool Carries(int vehicleType) const { return (vehicleTypeMask & VehicleTypes::Bit(vehicleType)) != 0; }
  // Distance from point i to point i + 1 (0 at the last point and outside the lane).
  float SegmentLength(int i) const;

  // Reserves the points from `firstPoint` onward until they span `lengthMeters` (at least one
  // point), all for `agent`, and appends them to `queue`. False, with nothing reserved and the
  // queue as it was, when a point is not free, the lane ends first, the queue is
  // full or `firstPoint` is outside the lane.
  bool Reserve(int32_t agent, int firstPoint, float lengthMeters, ReservedPoints& queue);

 private:
  std::unique_ptr<std::atomic<int32_t>> held_ = std::make_unique<std::atomic<int32_t>>(0);
  const LanePoint* counted_ = nullptr;  // the points the count is of (nullptr: none)
  size_t countedSize_ = 0;
};

}  // namespace pd
