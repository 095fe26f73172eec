#pragma once
// The traffic AI of one vehicle or walker: a handle on its agent in the lane manager's
// simulation, plus what the spawner and the game set on it. Enable, Disable, TakeReservedPoints
// and InitializeWaypoints may be called from the spawner's worker; they lock the manager.
//
// Callbacks (walkers' animation, the spawner's range modes) are called on the main thread only:
// the update callback with the controls of the last step when the manager publishes the poses,
// so nothing the game writes from it races with the worker, and the current-speed callback at
// the same time (its reading is kept for the next steps; the worker never reads a body).
#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/ReservedPoints.h"

namespace pd {

// True when `parent` is none, or a root at the origin that is neither turned nor scaled: a child's
// local pose is then its pose in the world, and the traffic reads and writes it directly.
inline bool IsPlainHolder(const Transform* parent) {
  return !parent || (!parent->parent() && parent->localPosition() == Vector3::zero() &&
                     parent->localRotation() == Quaternion::identity() && parent->localScale() == Vector3::one());
}

class VehicleAI : public Component {
 public:
  using UpdateCallback = std::function<void(float steering, float brake, float throttle, bool upsideDown)>;
  using SpeedCallback = std::function<Vector3()>;

  float depth = 5.f;        // length in metres that the vehicle takes up on a lane
  int vehicleType = 0;      // bit number 0..31 (VehicleTypes)
  bool walker = false;
  bool multithreading = false;
  Vector3 pointOffset;      // added to every lane point when the pose is written
  float rideHeight = 0.f;   // height of the object's origin above the lane
  std::function<void()> farRangeCallback;
  std::function<void()> closerRangeCallback;
  bool respawnIfUpSideDown = false;

  // The lane manager whose network the AI drives (the spawner's lane array).
  void SetLanes(LaneManager* manager, bool multithreaded);
  const std::shared_ptr<TrafficCore>& core() const { return core_; }
  int32_t agentIndex() const { return agent_; }

  bool initialized() const { return initialized_.load(std::memory_order_acquire); }
  bool spawning() const { return spawning_.load(std::memory_order_acquire); }
  void SetSpawning(bool s) { spawning_.store(s, std::memory_order_release); }
  bool isEnabled() const { return enabled_.load(std::memory_order_acquire); }
  bool reservedForEventTrigger() const { return reservedForEventTrigger_.load(std::memory_order_acquire); }
  void SetReservedForEventTrigger(bool r) { reservedForEventTrigger_.store(r, std::memory_order_release); }
  // The far-range mode: the AI steps at a quarter of the rate (the spawner switches it by the
  // distance to the officer, next to the far-range and closer-range callbacks). Main thread.
  void SetFarRange(bool far);
  bool farRange() const { return farRange_; }
  // A brake trigger in front of the vehicle holds it.
  void SetExtraBrake(bool on);
  bool extraBrake() const { return extraBrake_.load(std::memory_order_acquire); }

  void Enable();
  // Both flags true: stop driving and give back every point and junction held.
  void Disable(bool releasePoints = true, bool stop = true);
  // The points a lane reserved for this AI; it holds them from now on.
  bool TakeReservedPoints(const ReservedPoints& queue);
  // Puts the AI between its held points: `front` is the furthest point ahead, `towards` the one it
  // heads to from the rear, `rear` the rearmost, all on `lane`; the centre is midway.
  void InitializeWaypoints(int lane, int front, int towards, int rear, bool upsideDownHandling = false);
  // One fixed step of this agent alone (the spawner steps them all through the manager).
  void FixedStepUpdate(float dt);

  void SetUpdateCallback(UpdateCallback cb) { onUpdate_ = std::move(cb); }
  void SetCurrentSpeedCallback(SpeedCallback cb) { currentSpeed_ = std::move(cb); }
  // Speed of the last step, m/s (main thread after publishing, or under the manager's lock).
  float currentSpeed() const { return publishedSpeed_; }
  Vector3 lastMeasuredVelocity() const { return measuredVelocity_; }

  // Main thread: the pose the manager copied out into the transform, callbacks delivered.
  void Publish(const PublishedPose& pose);

  void OnDestroy() override;

 private:
  std::shared_ptr<TrafficCore> core_;
  int32_t agent_ = -1;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> spawning_{false};
  std::atomic<bool> enabled_{false};
  std::atomic<bool> reservedForEventTrigger_{false};
  std::atomic<bool> extraBrake_{false};
  UpdateCallback onUpdate_;
  SpeedCallback currentSpeed_;
  float publishedSpeed_ = 0.f;
  bool farRange_ = false;
  Vector3 measuredVelocity_;
};

}  // namespace pd
