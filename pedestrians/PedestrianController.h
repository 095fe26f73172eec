#pragma once
// A city pedestrian on the traffic package's walker. The package reports steering, throttle and
// brake for each step; the walk speed is throttle less brake (0 to 1) times `speedMultiplier`, or 5
// while he runs from being struck, and the turn is the steering. The reports may come from the
// traffic's worker thread: they only store the two numbers in atomics, which the main thread
// reads each frame, and the package's current-speed question is answered from a velocity this
// component measured on the main thread (a physics body is never read from the worker).
//
// Struck (IAmHit), he runs for 10 s, once: a second strike meanwhile changes nothing. A fast car
// knocks him down (his health dies).
#include <atomic>
#include <memory>

#include "pedestrians/PedestrianLocomotion.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
class Rigidbody;
class VehicleAI;
}  // namespace pd

namespace game {

class PedestrianController : public pd::Component {
 public:
  static constexpr float kRunSpeed = 5.f;
  static constexpr float kKnockDownSpeed = 4.f;  // m/s of a vehicle that kills a walker it strikes
  static constexpr float kStartleSpeed = 0.5f;

  pd::Ref<pd::Animator> animator;
  float speed = 0.f;
  float speedMultiplier = 1.5f;
  float direction = 0.f;
  std::unique_ptr<PedestrianLocomotion> locomotion;
  pd::Ref<pd::Rigidbody> body;
  bool isHit = false;
  float longWait = 10.f;

  // The traffic package's two callbacks (any thread).
  void OnWalkerUpdate(float steering, float brake, float throttle, bool upsideDown);
  pd::Vector3 CurrentLocalVelocity() const;

  void IAmHit();
  // Takes him out of traffic and gives his slot back, so the spawner parks him and brings him back
  // elsewhere (after his death: the corpse stays). A walker in no traffic slot is switched off.
  void BackToTraffic();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(pd::Collider* other) override;
  void OnDestroy() override;

  const pd::MethodTable& Methods() const override;

 private:
  pd::Routine ResetHit();
  std::atomic<float> reportedSpeed_{0.f};
  std::atomic<float> reportedDirection_{0.f};
  std::atomic<float> localVelocity_[3] = {0.f, 0.f, 0.f};
  std::atomic<bool> hitForWorker_{false};
  pd::Vector3 lastPosition_;
  bool havePosition_ = false;
  pd::VehicleAI* walker_ = nullptr;
};

}  // namespace game
