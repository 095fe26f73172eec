#pragma once
// Steps every traffic agent on the lane network with a fixed step. Vehicles keep their lane and
// hold the points under and ahead of them; they follow what is ahead with the intelligent-driver
// model (the gap to the first point they could not take, or a walker or the officer in their
// path), wait at junctions until they hold them (minor approaches give way), and move to a
// parallel lane when a slow vehicle blocks theirs. Walkers do the same on walking lanes.
//
// One thread steps at a time. Agents are added while the pool is built; a step allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/traffic/LaneNetwork.h"
#include "platform/traffic/SpatialGrid.h"
#include "platform/traffic/TrafficAgent.h"

namespace pd {

// Something vehicles brake for: the officer, his car.
struct TrafficObstacle {
  Vector3 position;
  float radius = 1.f;
};

// A vehicle with its siren on. The cars ahead of it going its way pull over to the right and stop
// until it has gone by.
struct TrafficSiren {
  Vector3 position;
  Vector3 forward{0, 0, 1};
};

class TrafficSimulation {
 public:
  static constexpr int kMaxObstacles = 8;
  static constexpr int kMaxSirens = 4;
  // How far ahead of a siren cars give way, and how far to the side they pull over, metres.
  static constexpr float kSirenReach = 45.f;
  static constexpr float kPullOverSide = 1.8f;
  // An agent in the far range is stepped on every `kFarStride`-th step only, with the time of the
  // steps it missed; agents take their turns in a staggered order, so each step has a share.
  static constexpr int kFarStride = 4;

  explicit TrafficSimulation(LaneNetwork& network, uint32_t seed = 1);

  LaneNetwork& network() { return network_; }
  const LaneNetwork& network() const { return network_; }

  void ReserveAgents(int n);
  int32_t AddAgent(int vehicleType, float length, bool walker);
  int agentCount() const { return static_cast<int>(agents_.size()); }
  TrafficAgent& agent(int32_t i) { return agents_[i]; }
  const TrafficAgent& agent(int32_t i) const { return agents_[i]; }
  bool valid(int32_t i) const { return i >= 0 && i < agentCount(); }

  // Hands the agent the points a lane reserved for it (rearmost first) and puts its centre on the
  // middle one. The agent holds them from now on. False when the queue is empty or names a point
  // outside the network.
  bool TakeReservedPoints(int32_t i, const ReservedPoints& queue);
  // Puts the agent's centre on `centerPoint` of its held points (clamped into them).
  void PlaceOn(int32_t i, int centerIndex);
  void Enable(int32_t i);
  // Stops the agent and frees every point and junction it holds.
  void Disable(int32_t i);

  // Far range (off by default): the agent is out of the officer's sight and reach.
  void SetFarRange(int32_t i, bool far);
  void SetObstacles(std::span<const TrafficObstacle> obstacles);
  void SetSirens(std::span<const TrafficSiren> sirens);
  void Step(float dt);
  // One agent's step on the neighbour grid of the last full step.
  void StepOne(int32_t i, float dt);
  uint64_t stepCount() const { return step_; }

 private:
  bool NextPoint(int32_t i, TrafficAgent& a, PointRef& out);
  void SenseAhead(const TrafficAgent& a, float look, float& gap, float& leaderSpeed) const;
  bool TryLaneChange(int32_t i, TrafficAgent& a);
  bool GivesWayToSiren(const TrafficAgent& a) const;
  void UpdateAgent(int32_t i, TrafficAgent& a, float dt);
  void ReleaseFront(int32_t i, TrafficAgent& a);
  void ReleaseJunctionIfLeft(int32_t i, TrafficAgent& a);
  void UpdatePose(TrafficAgent& a);
  static uint32_t NextRandom(uint32_t& s);

  LaneNetwork& network_;
  std::vector<TrafficAgent> agents_;
  SpatialGrid grid_;
  int gridCapacity_ = 0;
  int walkersInGrid_ = 0;
  TrafficObstacle obstacles_[kMaxObstacles];
  int obstacleCount_ = 0;
  TrafficSiren sirens_[kMaxSirens];
  int sirenCount_ = 0;
  uint64_t step_ = 0;
  uint32_t seed_;
};

}  // namespace pd
