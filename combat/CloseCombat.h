#pragma once
// What the hostile fighters of the city share once they turn on the officer: they run away from
// him, shoot at him, or close in and fight hand to hand. The pedestrian (HitBehvaior), the gang
// member (EnemyHitBehvaior) and the vehicle rider differ in small ways, each a hook below; the
// steps, routines and animation parameters are the same.
//
// Behaviour type: 0 run away, 1 pistol shooter, 2 melee fighter (a rifleman for the gang member).
// Animation layers: 0 base movement, 1 upper body (strafe, reload), 2 fleeing, 3 melee.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class VehicleAI;
class NavMeshAgent;
class Animator;
}  // namespace pd

namespace game {

class ShotTracer;

class CloseCombat : public pd::Component {
 public:
  static constexpr float kBulletDamage = 10.f;

  int behaviorType = 0;
  bool randomBehavior = false;
  pd::Ref<pd::GameObject> eyePosition;
  pd::Ref<pd::GameObject> shootPoint;
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<pd::Animator> anim;
  float attackDistance = 20.f;
  int magzineCapicity = 10;
  float shootDelay = 1.f;
  float spreadFactor = 100.f;
  float damage = 3.f;
  pd::Ref<pd::GameObject> pistolObj;
  bool isChasing = false, isStrafing = false, isReloading = false;
  pd::Vector3 direction;
  pd::Ref<ShotTracer> bulletTrail;
  bool isMale = true;
  float dist = 0.f;
  float tempDelay = 0.f;
  int bulletsInMagzine = 0;
  int N = 1;
  pd::Vector3 dir;
  float runAwayMultiplayer = 2.f;
  float tempDist = 0.f;
  int T = 150;
  bool isCowering = false, isDisabling = false;
  bool canShotWait = true;
  bool lastCombo = false;

  // Animation and health events set on the character.
  void PlayHitAudioSource();
  void PlayDieAudioSource();
  void PlaySFX();
  void EnemyRagdollAfterStealthAttack();
  void HitByMelee();
  void LastCombo();
  // After the officer's death: leave 3 s (real time) later; starting it again changes nothing.
  void DelayDisable();

  // Every animation parameter a fighter sets, there (at its present value) from his start, so
  // that setting one for the first time in the middle of a fight allocates nothing.
  void DeclareAnimatorParameters();

  int shotsFired() const { return shots_; }
  bool disabling() const { return delayedDisable_; }

  const pd::MethodTable& Methods() const override;

 protected:
  // The shared arming of a shooter: the magazine full and one more shooter on the hub's counter.
  void ArmShooter();
  // One less shooter on the hub's counter, never below 4.
  static void DisarmShooter();
  void SetLayer(int layer, float weight);
  void SetRun(bool run);
  pd::Vector3 OfficerPosition() const;
  // Sends the agent towards `target`, planning again only when that moved since the last plan.
  static void Seek(pd::NavMeshAgent& ag, const pd::Vector3& target, float replanSqr);

  // The sight ray from the eye, looked along at most every tenth of a second.
  bool SeesOfficer();
  // The shooter step: seek the officer in chase steps, shoot when in range and in sight.
  void ShooterStep(bool needsCanShot);
  // The pistol's shot logic (frame gate, delay, strafe, reload).
  void Shoot();
  void MeleeStep(float pushSpeed);
  void FleeStep();

  // --- what the kinds do differently -----------------------------------------------------------
  // Whether FireBullet shows the tracer.
  virtual bool TracerOnBullet() const { return true; }
  // "PolicePlayer" is hit as well as "Player".
  virtual bool HitsPolicePlayer() const { return false; }
  // The shot itself, once the delay has passed: the pistol's sound and the bullet.
  virtual void ShotEffect();
  // Each gated frame after the delay test (the rifle's bursts).
  virtual void AfterDelayStep() {}
  // A chase step is starting.
  virtual void OnChaseStart() {}
  // Left behind by more than 50 at the end of a chase step (one-in-five frame test passed).
  virtual void LeftBehind() {}
  // The flee timeout found the officer more than 30 away.
  virtual void FledFarEnough();
  // One in how many draws starts a cower, and the draw that does.
  virtual int CowerOdds() const { return 10; }
  virtual int CowerDraw() const { return 4; }
  // The "drop your target" call to the officer's melee system after a death sound.
  virtual bool DropsMeleeTarget() const { return true; }
  virtual bool PlaysHitParticle() const { return true; }
  // The officer's blow landed on one who runs away.
  virtual void StruckWhileFleeing() {}

  void FireBullet();
  pd::Routine Strafe();
  pd::Routine Reload();
  pd::Routine GetCloseToTarget();
  pd::Routine Cower();
  pd::Routine DisableAfterTime();
  pd::Routine Recover();
  pd::Routine DisableLater();
  // Stops every routine and clears their flags (on disabling).
  void ResetRoutines();

  int shots_ = 0;
  pd::Vector3 lastBulletEnd_;  // where the last bullet stopped
  bool delayedDisable_ = false;
  pd::RoutineId recovery_;
  double nextSightAt_ = 0.0;
  bool seen_ = false;
};

}  // namespace game
