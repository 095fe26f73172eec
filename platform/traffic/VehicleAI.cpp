/*
 * Passes calls on one traffic component to its agent in the shared simulation, holding the core's
 * mutex for each access. Until SetLanes has given it a core, calls meant for the agent leave the
 * simulation untouched. Points are taken first, then the centre is placed between them, and Enable
 * starts the driving. Atomic flags mirror part of this state for readers that do not lock. Publish
 * goes the other way, from a copied pose to the transform and the callbacks.
 */
#include "platform/traffic/VehicleAI.h"

#include "platform/core/GameObject.h"

namespace pd {

void VehicleAI::SetLanes(LaneManager* manager, bool multithreaded) {
  multithreading = multithreaded;
  // A repeat call with the same manager keeps the agent, so later changes to depth, vehicleType or
  // walker do not reach it from here.
  if (!manager || (core_ == manager->core() && agent_ >= 0)) return;
  core_ = manager->core();
  agent_ = manager->AddAgent(this, vehicleType, depth, walker);
}

void VehicleAI::SetExtraBrake(bool on) {
  extraBrake_.store(on, std::memory_order_release);
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  core_->simulation.agent(agent_).set(TrafficAgent::kExtraBrake, on);
}

void VehicleAI::SetFarRange(bool far) {
  // Without a core farRange_ stays as it was, so the same request made later is not dropped as a
  // repeat.
  if (far == farRange_ || !core_) return;
  farRange_ = far;
  std::lock_guard lock(core_->mutex);
  core_->simulation.SetFarRange(agent_, far);
}

void VehicleAI::Enable() {
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  TrafficSimulation& sim = core_->simulation;
  sim.Enable(agent_);
  // Read back from the agent, so the flag shows whether the simulation did enable it.
  enabled_.store(sim.agent(agent_).has(TrafficAgent::kEnabled), std::memory_order_release);
}

void VehicleAI::Disable(bool releasePoints, bool stop) {
  // Cleared before waiting for the mutex, so isEnabled turns false even while a step holds it.
  enabled_.store(false, std::memory_order_release);
  if (!core_ || !(releasePoints || stop)) return;
  std::lock_guard lock(core_->mutex);
  core_->simulation.Disable(agent_);
}

bool VehicleAI::TakeReservedPoints(const ReservedPoints& queue) {
  if (!core_) return false;
  std::lock_guard lock(core_->mutex);
  bool ok = core_->simulation.TakeReservedPoints(agent_, queue);
  // Cleared whether or not the points were taken; Enable has to follow.
  enabled_.store(false, std::memory_order_release);
  return ok;
}

void VehicleAI::InitializeWaypoints(int lane, int front, int towards, int rear, bool upsideDownHandling) {
  (void)towards;
  respawnIfUpSideDown = upsideDownHandling;
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  TrafficSimulation& sim = core_->simulation;
  TrafficAgent& a = sim.agent(agent_);
  initialized_.store(true, std::memory_order_release);
  if (a.path.empty()) return;  // parked: it gets its points when it is placed
  // The centre goes midway between the rear and the front point (as indexes of the held path).
  int rearIndex = 0, frontIndex = a.path.count() - 1;
  for (int k = 0; k < a.path.count(); ++k) {
    if (a.path[k].ref.lane != lane) continue;
    if (a.path[k].ref.point == rear) rearIndex = k;
    if (a.path[k].ref.point == front) frontIndex = k;
  }
  // With rear at index 1 and front at index 4 the centre goes on 2, as the division rounds down.
  sim.PlaceOn(agent_, (rearIndex + frontIndex) / 2);
  a.set(TrafficAgent::kInitialized, true);
  initialized_.store(true, std::memory_order_release);
}

void VehicleAI::FixedStepUpdate(float dt) {
  if (!core_) return;
  std::lock_guard lock(core_->mutex);
  core_->simulation.StepOne(agent_, dt);
}

void VehicleAI::Publish(const PublishedPose& pose) {
  publishedSpeed_ = pose.speed;
  if (GameObject* go = pose.moved ? gameObject() : nullptr) {
    Vector3 p = pose.position + pointOffset + Vector3::up() * rideHeight;
    Vector3 f{pose.forward.x, 0.f, pose.forward.z};
    Transform& t = go->transform();
    // The traffic's holder sits at the origin: the pose is then the local one, with no round trip
    // through the parent.
    if (!IsPlainHolder(t.parent())) {
      if (f.sqrMagnitude() > 1e-6f)
        t.SetPositionAndRotation(p, Quaternion::LookRotation(f.normalized()));
      else
        t.SetPosition(p);
    } else {
      t.SetLocalPosition(p);
      if (f.sqrMagnitude() > 1e-6f) t.SetLocalRotation(Quaternion::LookRotation(f.normalized()));
    }
  }
  // Measured before the update callback runs, so that callback can read the new velocity.
  if (currentSpeed_) measuredVelocity_ = currentSpeed_();
  if (onUpdate_) onUpdate_(pose.steer, pose.brake, pose.throttle, false);
}

void VehicleAI::OnDestroy() {
  Disable(true, true);
}

}  // namespace pd
