#pragma once
// A patrolling gunman. He walks his route (pausing to look round at some waypoints), shoots at his
// target once told to attack, runs after it when told to chase and walks back to his route 10 s
// later. In the officers' gang-squad job his death counts towards the job's kill target. He leaves
// the city when the job ends: out of time, the officer dead, a restart, or the job passed.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Animator;
}  // namespace pd

namespace game {

class WaypointGroup;
class ShotTracer;

class MEnemyAI : public pd::Component {
 public:
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<WaypointGroup> waypointGroup;
  pd::Ref<pd::GameObject> curWayPoint;
  bool closePath = false;
  bool stopAndWatchOnWaypoint = false;
  bool stopAndWatchOnWaypointRandomly = false;
  bool isAttacking = false;
  bool testing = false;
  float patrolDelay = 2.5f;
  int waypointNumber = 0;
  bool isStandingWatching = false;
  bool countBackwards = false;
  pd::Ref<pd::Animator> anim;
  float walkSpeed = 1.f, runSpeed = 2.f, speedAmt = 1.f;
  float shootDelay = 1.f;
  float tempDelay = 0.f;
  pd::Ref<pd::GameObject> shootPoint;
  pd::ClipRef shootClip, reloadClip;
  pd::Ref<pd::AudioSource> audioSource;
  float spreadFactor = 100.f;
  int magazineSize = 30;
  int bulletCount = 0;
  float damage = 3.f;
  float reloadTime = 1.f;
  pd::Ref<pd::GameObject> muzzleFlash;
  pd::Vector3 direction;
  pd::Ref<pd::GameObject> target;
  bool isReloading = false;

  // Shows the shots (flash and tracer); optional.
  pd::Ref<ShotTracer> tracer;

  void SetMe(WaypointGroup* group);
  void Attack();
  void ChaseEnemey();
  // Once per gunman, however many things kill him.
  void Dead();
  bool isDead() const { return dead_; }
  int shotsFired() const { return shots_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const pd::MethodTable& Methods() const override;

 private:
  void OnDisableMe();
  void AttackDelay();
  void FinishReload();
  void PickNextWaypoint();
  void TravelToPoint(const pd::Vector3& point);
  void SetWalkAnimation(float speed);
  void LeaveAttack();
  void ShotStep();
  void Subscribe(bool on);
  pd::Routine Patrol();
  pd::Routine StandAndWatch();
  pd::Routine ReturnToRoute();
  bool dead_ = false;
  int shots_ = 0;
};

}  // namespace game
