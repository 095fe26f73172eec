#pragma once
// The scene's traffic network as a component: the lanes, the junctions and the simulation that
// steps every vehicle and walker AI on them. One thread at a time steps it; the AI operations
// that other threads call lock `mutex()` themselves.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/traffic/LaneNetwork.h"
#include "platform/traffic/TrafficSimulation.h"

namespace pd {

class VehicleAI;

// What the AIs, the manager and a spawner's worker share; each keeps it alive, so a worker that is
// still running never reads a network whose scene object is gone.
struct TrafficCore {
  LaneNetwork network;
  TrafficSimulation simulation{network};
  std::mutex mutex;
};

// An agent's pose and controls as the last step left them, copied out under the lock.
struct PublishedPose {
  Vector3 position;
  Vector3 forward{0, 0, 1};
  float speed = 0, steer = 0, throttle = 0, brake = 0;
  bool enabled = false;
  // False when the pose is the one written last time (a stopped agent): the transform is left.
  bool moved = true;
  uint32_t placements = 0;
};

class LaneManager : public Component {
 public:
  // Steps the simulation in the component's own FixedUpdate. Off when a spawner steps it.
  bool stepInFixedUpdate = false;

  LaneManager();
  // Replaces the network (the pool of agents is emptied).
  void SetNetwork(LaneNetwork network);
  LaneNetwork& network() { return core_->network; }
  std::vector<Lane>& lanes() { return core_->network.lanes(); }
  TrafficSimulation& simulation() { return core_->simulation; }
  std::mutex& mutex() { return core_->mutex; }
  const std::shared_ptr<TrafficCore>& core() const { return core_; }

  // Registers the AI as an agent; returns its index.
  int32_t AddAgent(VehicleAI* ai, int vehicleType, float length, bool walker);
  void SetObstacles(std::span<const TrafficObstacle> obstacles);
  void SetFarRange(int32_t agent, bool far);
  // One fixed step of every enabled agent, under the lock.
  void StepAgents(float dt);
  // Main thread: writes every enabled agent's pose into its transform (those that moved since the
  // last time) and delivers the walker callbacks. Call when no other thread is stepping.
  void PublishAgents();

  void Awake() override;
  void FixedUpdate() override;

 private:
  std::shared_ptr<TrafficCore> core_;
  std::vector<Ref<VehicleAI>> agents_;
  std::vector<PublishedPose> poses_;
};

}  // namespace pd
