/*
 * Wraps the traffic simulation for the scene: calls that reach the simulation take the core's
 * mutex, and results are copied into `poses_` before any AI hears of them. The simulation's agent
 * index is also the index into `agents_` and `poses_`, which is how a pose finds its AI.
 */
#include "platform/traffic/LaneManager.h"

#include "platform/core/Engine.h"
#include "platform/traffic/VehicleAI.h"

namespace pd {

LaneManager::LaneManager() : core_(std::make_shared<TrafficCore>()) {}

// Builds a fresh core instead of changing the old one, so whoever still holds the old pointer
// keeps a whole network and simulation. Agents and obstacles belong to a core, so they have to be
// registered again.
void LaneManager::SetNetwork(LaneNetwork network) {
  auto core = std::make_shared<TrafficCore>();
  core->network = std::move(network);
  core_ = std::move(core);
  agents_.clear();
}

int32_t LaneManager::AddAgent(VehicleAI* ai, int vehicleType, float length, bool walker) {
  std::lock_guard lock(core_->mutex);
  int32_t i = core_->simulation.AddAgent(vehicleType, length, walker);
  agents_.resize(static_cast<size_t>(i) + 1);
  agents_[static_cast<size_t>(i)] = ai;
  poses_.resize(agents_.size());
  return i;
}

void LaneManager::SetObstacles(std::span<const TrafficObstacle> obstacles) {
  std::lock_guard lock(core_->mutex);
  core_->simulation.SetObstacles(obstacles);
}

void LaneManager::SetFarRange(int32_t agent, bool far) {
  std::lock_guard lock(core_->mutex);
  core_->simulation.SetFarRange(agent, far);
}

void LaneManager::StepAgents(float dt) {
  std::lock_guard lock(core_->mutex);
  core_->simulation.Step(dt);
}

void LaneManager::PublishAgents() {
  {
    std::lock_guard lock(core_->mutex);
    const TrafficSimulation& sim = core_->simulation;
    for (size_t i = 0; i < poses_.size() && i < static_cast<size_t>(sim.agentCount()); ++i) {
      const TrafficAgent& a = sim.agent(static_cast<int32_t>(i));
      PublishedPose& p = poses_[i];
      // Read before it is overwritten: an agent enabled since the last publish counts as moved
      // even if it stands where it last stood.
      const bool wasEnabled = p.enabled;
      p.enabled = a.has(TrafficAgent::kEnabled);
      if (!p.enabled) continue;
      const Vector3 at = a.DrawnPosition();
      p.moved = !wasEnabled || p.placements != a.placements || at != p.position || a.forward != p.forward;
      p.placements = a.placements;
      p.position = at;
      p.forward = a.forward;
      p.speed = a.speed;
      p.steer = a.steer;
      p.throttle = a.throttle;
      p.brake = a.brake;
    }
  }
  // Outside the lock: a callback may switch its AI off.
  for (size_t i = 0; i < poses_.size(); ++i)
    if (poses_[i].enabled)
      if (VehicleAI* ai = agents_[i].get()) ai->Publish(poses_[i]);
}

void LaneManager::Awake() {}

// Publishing follows the step on the same thread, so no step runs between the two.
void LaneManager::FixedUpdate() {
  if (!stepInFixedUpdate) return;
  StepAgents(static_cast<float>(engine().time().fixedDeltaTime));
  PublishAgents();
}

}  // namespace pd
