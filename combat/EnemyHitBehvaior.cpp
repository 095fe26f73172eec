/*
 * Runs a gang member's fight from the moment the component is enabled until it is disabled or his
 * object is destroyed. OnEnable settles the behaviour type and readies weapon and agent, Update
 * then picks the shooting or fleeing step by that type, and OnDisable undoes the setup. The
 * stepping itself comes from CloseCombat, which this class adjusts through its overrides for shot,
 * delay and chase. Five mission events destroy him, and they are listened to only while he is
 * enabled.
 */
#include "combat/EnemyHitBehvaior.h"

#include "combat/MEnemyFOV.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/ShotTracer.h"
#include "core/MAudioManager.h"
#include "missions/MDeadDialog.h"
#include "missions/MMissionPassed.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MPauseDialog.h"
#include "missions/MissionFailedDialog.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace game {

namespace {
constexpr float kRifleBurst = 0.3f;
constexpr float kRifleRunSpeed = 3.f;

void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// One list serves both directions, so an event added here is also dropped again in OnDisable.
void EnemyHitBehvaior::Subscribe(bool on) {
  auto set = [this, on](pd::Event<>& e) {
    if (on)
      e.Subscribe(this, &EnemyHitBehvaior::DestroyMe);
    else
      e.Unsubscribe(this, &EnemyHitBehvaior::DestroyMe);
  };
  set(MissionFailedDialog::OnMissionFailed);
  set(MOutOfTimeDialog::OnMissionFailed);
  set(MDeadDialog::OnMissionFailed);
  set(MPauseDialog::OnMissionRestart);
  set(MMissionPassed::MissionPassedEvent);
}

void EnemyHitBehvaior::OnEnable() {
  DeclareAnimatorParameters();
  if (MTargetEnemeyAI* ai = mTargetAI.get()) ai->SetEnabled(false);
  if (MEnemyFOV* eyes = mEnemyFOV.get()) eyes->SetEnabled(false);
  // The upper bound is exclusive, so the draw gives 0 or 1. A rifleman (2) exists only where the
  // type was set beforehand and `randomBehavior` is off.
  if (randomBehavior) behaviorType = pd::Random::Range(0, 2);
  pd::Animator* a = anim.get();
  if (behaviorType == 2) {
    if (a) a->SetTrigger("Attack");
    ArmShooter();
  } else if (behaviorType == 1) {
    SetActive(pistolObj, true);
    if (a) a->SetTrigger("Attack");
    ArmShooter();
  } else {
    T = pd::Random::Range(50, 300);
  }
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(true);
  Subscribe(true);
}

void EnemyHitBehvaior::OnDisable() {
  Subscribe(false);
  ResetRoutines();
  SetActive(pistolObj, false);
  if (pd::Animator* a = anim.get()) a->SetTrigger("Idle");
  if (pd::NavMeshAgent* ag = agent.get()) ag->SetEnabled(false);
  DisarmShooter();
  // Clears the enabled flag as well, for the case where the whole object was switched off rather
  // than this component.
  SetEnabled(false);
}

void EnemyHitBehvaior::Update() {
  if (lastCombo) return;
  if (behaviorType == 2) {
    // The rifleman takes a step only while `canShotWait` is up; the pistol shooter below has no
    // such gate here.
    if (canShotWait) ShooterStep(false);
  } else if (behaviorType == 1) {
    ShooterStep(false);
  } else {
    FleeStep();
  }
}

void EnemyHitBehvaior::ShotEffect() {
  // The pistol sounds with each bullet. The rifle's sound and tracer come from AfterDelayStep
  // instead, at their own pace.
  if (behaviorType == 1)
    if (MAudioManager* board = MAudioManager::Instance.get().get()) board->ShootPistol();
  FireBullet();
}

// Paces the rifle's sound and tracer apart from its bullets. With steps of 0.125 s the first call
// bursts at once through `isEnd`, the second (0.25) is silent, and the third (0.375) passes 0.3,
// bursts and restarts the timer.
void EnemyHitBehvaior::AfterDelayStep() {
  if (behaviorType != 2) return;
  rifleTempDelay += pd::Time::deltaTime();
  bool burst = false;
  if (rifleTempDelay > kRifleBurst) {
    rifleTempDelay = 0.f;
    burst = true;
  } else if (!isEnd) {
    isEnd = true;
    burst = true;
  }
  if (!burst) return;
  if (MAudioManager* board = MAudioManager::Instance.get().get()) board->ShootRifle();
  if (ShotTracer* fx = bulletTrail.get()) {
    pd::GameObject* muzzle = shootPoint.get();
    fx->Show(muzzle ? muzzle->transform().position() : transform()->position(),
             shots_ > 0 ? lastBulletEnd_ : OfficerPosition() + pd::Vector3::up());
  }
}

void EnemyHitBehvaior::OnChaseStart() {
  if (behaviorType == 2)
    if (pd::NavMeshAgent* ag = agent.get()) ag->speed = kRifleRunSpeed;
}

void EnemyHitBehvaior::DestroyMe() { pd::Destroy(gameObject()); }

const pd::MethodTable& EnemyHitBehvaior::Methods() const {
  static const pd::MethodTable table(&CloseCombat::Methods(), {{"DestroyMe", &EnemyHitBehvaior::DestroyMe}});
  return table;
}

}  // namespace game
