/*
 * Moves and fights a hostile character in small steps that a derived class calls from its frame
 * update: ShooterStep, MeleeStep or FleeStep. What takes longer than a frame (a chase, strafe,
 * reload, cower or recovery) runs as a coroutine, and most of these raise a flag that the steps
 * read so as not to start a second one. Blows and the officer's death come in through the named
 * methods and change the same flags. A derived class must call ResetRoutines when it is disabled,
 * or a flag could stay raised with no routine left to lower it.
 */
#include "combat/CloseCombat.h"

#include <algorithm>

#include "combat/CombatRules.h"
#include "combat/ShotTracer.h"
#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace game {

namespace {
constexpr float kChaseSeconds = 1.f;
constexpr float kLeftBehind = 50.f;
constexpr float kFledFarEnough = 30.f;
constexpr float kMeleeReach = 2.f;
constexpr float kTooClose = 1.f;
// A walking fighter plans his path again only once where he heads has moved this far: planning
// is the costly part of a step, and half a metre changes nothing of where he goes. A fleeing one
// heads for a point far ahead of him that moves as he runs: two metres there.
constexpr float kReplanSqr = 0.5f * 0.5f;
constexpr float kFleeReplanSqr = 2.f * 2.f;
// How often a shooter looks again along his sight ray; between looks he trusts the last one.
// A quarter of a second is about as quick as a man notices his target stepped behind cover, and
// in a street fight dozens of shooters look at once.
constexpr double kSightPeriod = 0.25;

ZirodaController* Hub() { return ZirodaController::manager.get().get(); }
MAudioManager* Board() { return MAudioManager::Instance.get().get(); }
}  // namespace

// With no officer his own position stands in, so distances measured from it come out as 0 and the
// callers need no null test.
pd::Vector3 CloseCombat::OfficerPosition() const {
  pd::GameObject* officer = combat::Officer();
  return officer ? officer->transform().position() : transform()->position();
}

void CloseCombat::SetLayer(int layer, float weight) {
  if (pd::Animator* a = anim.get()) a->SetLayerWeight(layer, weight);
}

void CloseCombat::SetRun(bool run) {
  if (pd::Animator* a = anim.get()) a->SetBool("Run", run);
}

// The limit is a squared distance. With 0.25, a target 0.4 m from the planned destination (0.16)
// keeps the path and one 0.6 m away (0.36) is planned again. An agent without a path always gets
// one.
void CloseCombat::Seek(pd::NavMeshAgent& ag, const pd::Vector3& target, float replanSqr) {
  if (ag.hasPath() && pd::Vector3::SqrDistance(ag.destination(), target) < replanSqr) return;
  ag.SetDestination(target);
}

void CloseCombat::DeclareAnimatorParameters() {
  pd::Animator* a = anim.get();
  if (!a) return;
  for (const char* b : {"AttackPistol", "Run", "Cower", "Melee", "Reload"}) a->SetBool(b, a->GetBool(b));
  a->SetFloat("Strafe", a->GetFloat("Strafe"));
  a->SetInteger("MeleeAttack", a->GetInteger("MeleeAttack"));
}

void CloseCombat::ArmShooter() {
  bulletsInMagzine = magzineCapicity;
  if (ZirodaController* hub = Hub()) ++hub->enemyShooter;
}

void CloseCombat::DisarmShooter() {
  if (ZirodaController* hub = Hub(); hub && hub->enemyShooter > 4) --hub->enemyShooter;
}

// Measures the distance first, even during a chase, because GetCloseToTarget reads `dist` when its
// second is over.
void CloseCombat::ShooterStep(bool needsCanShot) {
  pd::GameObject* officer = combat::Officer();
  if (!officer) return;
  dist = pd::Vector3::Distance(transform()->position(), officer->transform().position());
  if (dist < attackDistance) {
    // A chase step runs out its full second even if he comes into range during it; only then does
    // he look and shoot.
    if (isChasing) return;
    if (SeesOfficer()) {
      combat::FaceFlat(*transform(), officer->transform().position());
      SetRun(false);
      if (!needsCanShot || canShotWait) Shoot();
    } else {
      StartCoroutine(GetCloseToTarget());
    }
  } else if (!isChasing) {
    StartCoroutine(GetCloseToTarget());
  }
}

// A look at 10.0 s answers every call before 10.25 s from seen_, so the result can be up to a
// quarter of a second old. Without an eye object the ray starts 1.6 above his feet position.
bool CloseCombat::SeesOfficer() {
  const double now = pd::Time::time();
  if (now < nextSightAt_) return seen_;
  nextSightAt_ = now + kSightPeriod;
  pd::GameObject* eye = eyePosition.get();
  const pd::Vector3 from = eye ? eye->transform().position() : transform()->position() + pd::Vector3::up() * 1.6f;
  seen_ = combat::SightRayHits(*gameObject(), from);
  return seen_;
}

void CloseCombat::Shoot() {
  // Does not return: he goes on shooting during the three seconds before he leaves.
  if (!combat::OfficerAlive()) DelayDisable();
  if (!combat::FrameGate(N)) return;
  if (pd::NavMeshAgent* ag = agent.get(); ag && !ag->isStopped()) ag->Stop();
  if (isReloading) return;
  // Time is added only on frames that get past the gate and the reload test, so no shot builds up
  // during a reload.
  tempDelay += pd::Time::deltaTime();
  if (tempDelay > shootDelay) {
    tempDelay = 0.f;
    ShotEffect();
    --bulletsInMagzine;
  }
  AfterDelayStep();
  if (!isStrafing && pd::Random::Range(0, 3) == 2) StartCoroutine(Strafe());
  // With a magazine of 10, the tenth shot brings the count to 0 and starts the reload; the count
  // is filled again only when that ends.
  if (bulletsInMagzine <= 0) StartCoroutine(Reload());
}

void CloseCombat::ShotEffect() {
  if (MAudioManager* board = Board()) board->ShootPistol();
  FireBullet();
}

// Turns the muzzle, or the whole character if there is none, towards a point 1 above the officer's
// position, then spreads the shot around that line.
void CloseCombat::FireBullet() {
  pd::GameObject* muzzle = shootPoint.get();
  pd::Transform& from = muzzle ? muzzle->transform() : *transform();
  const pd::Vector3 origin = from.position();
  const pd::Vector3 aim = OfficerPosition() + pd::Vector3::up() - origin;
  // An aim of almost no length has no direction to normalize, so the old rotation is kept.
  if (aim.sqrMagnitude() > 1e-6f) from.SetRotation(pd::Quaternion::LookRotation(aim.normalized()));
  direction = combat::Spread(from.forward(), spreadFactor);
  combat::BulletHit hit =
      combat::FireBullet(*gameObject(), origin, direction, 100.f, kBulletDamage, HitsPolicePlayer());
  ++shots_;
  lastBulletEnd_ = hit.end;
  if (TracerOnBullet())
    if (ShotTracer* fx = bulletTrail.get()) fx->Show(origin, hit.end);
}

// The destination is set once at the start. An officer who moves on is followed by the next chase
// step, which ShooterStep starts once isChasing is down again.
pd::Routine CloseCombat::GetCloseToTarget() {
  isChasing = true;
  OnChaseStart();
  SetRun(true);
  if (pd::NavMeshAgent* ag = agent.get()) {
    ag->Resume();
    ag->SetDestination(OfficerPosition());
  }
  co_await pd::WaitForSeconds(kChaseSeconds);
  isChasing = false;
  // ShooterStep kept `dist` fresh during the wait. The frame test lets through frame 500 but not
  // 501, so a fighter too far away may need several chase steps before the hook is called.
  if (dist > kLeftBehind && pd::Time::frameCount() % 5 == 0) LeftBehind();
}

pd::Routine CloseCombat::Strafe() {
  isStrafing = true;
  SetLayer(1, 1.f);
  if (pd::Animator* a = anim.get()) a->SetFloat("Strafe", pd::Random::Range(0.f, 1.f));
  co_await pd::WaitForSeconds(pd::Random::Range(1.f, 2.f));
  SetLayer(1, 0.f);
  isStrafing = false;
}

// Uses the same layer and Strafe parameter as Strafe(). While isReloading is up, Shoot returns
// before it counts time or fires.
pd::Routine CloseCombat::Reload() {
  SetRun(false);
  if (pd::Animator* a = anim.get()) {
    a->SetBool("Reload", true);
    a->SetFloat("Strafe", pd::Random::Range(0.f, 1.f));
  }
  SetLayer(1, 1.f);
  isReloading = true;
  if (MAudioManager* board = Board()) board->ReloadPistol();
  co_await pd::WaitForSeconds(2.0);
  if (pd::Animator* a = anim.get()) a->SetBool("Reload", false);
  SetLayer(1, 0.f);
  isReloading = false;
  bulletsInMagzine = magzineCapicity;
}

void CloseCombat::DelayDisable() {
  // Once: the officer's death is seen on every frame that follows it.
  if (delayedDisable_) return;
  delayedDisable_ = true;
  StartCoroutine(DisableLater());
}

pd::Routine CloseCombat::DisableLater() {
  // Real time, so slowed or paused game time does not hold him back.
  co_await pd::WaitForSecondsRealtime(3.0);
  gameObject()->SetActive(false);
}

// Closes in from 2 m or more and strikes when nearer. At 2.5 m the square is 6.25, not below 4, so
// he runs; at 1.5 m it is 2.25, so he stops, faces the officer and strikes.
void CloseCombat::MeleeStep(float pushSpeed) {
  SetLayer(0, 0.f);
  SetLayer(3, 1.f);
  const pd::Vector3 officer = OfficerPosition();
  pd::Transform& self = *transform();
  const float dSqr = pd::Vector3::SqrDistance(self.position(), officer);
  pd::NavMeshAgent* ag = agent.get();
  pd::Animator* a = anim.get();
  if (dSqr >= kMeleeReach * kMeleeReach) {
    if (ag) {
      if (ag->isStopped()) ag->Resume();
      Seek(*ag, officer, kReplanSqr);
    }
    if (a) {
      a->SetBool("Melee", false);
      a->SetBool("Run", true);
    }
    return;
  }
  if (ag) ag->Stop();
  combat::FaceFlat(self, officer);
  if (a) {
    a->SetInteger("MeleeAttack", pd::Random::Range(0, 7));
    a->SetBool("Run", false);
    a->SetBool("Melee", true);
  }
  // Nearer than 1 m he also slides back, level with the ground: a pushSpeed of 1.2 and a frame of
  // 0.02 s give 0.024 m. Standing exactly on the officer there is no direction to slide in, and he
  // stays.
  if (dSqr < kTooClose * kTooClose) {
    pd::Vector3 away = self.position() - officer;
    away.y = 0.f;
    if (away.sqrMagnitude() > 1e-6f)
      self.SetPosition(self.position() + away.normalized() * (pushSpeed * pd::Time::deltaTime()));
  }
}

void CloseCombat::FleeStep() {
  if (!isDisabling) StartCoroutine(DisableAfterTime());
  SetLayer(2, 1.f);
  if (isCowering) return;
  // T is a divisor below: 0 would divide by zero, and a negative value would become huge when cast
  // to unsigned.
  if (T < 1) T = 1;
  // With T at 150 he runs on frames 301 to 449 and draws for a cower on frame 450, where T is also
  // drawn anew.
  if (pd::Time::frameCount() % static_cast<uint64_t>(T) != 0) {
    const pd::Vector3 self = transform()->position();
    // The point lies on the line from the officer through him. At 5 m from the officer and a
    // multiplier of 2 he heads for a point 10 m further on, 15 m from the officer.
    if (pd::NavMeshAgent* ag = agent.get()) Seek(*ag, self + (self - OfficerPosition()) * runAwayMultiplayer, kFleeReplanSqr);
    return;
  }
  T = pd::Random::Range(50, 300);
  if (pd::Random::Range(0, CowerOdds()) == CowerDraw()) {
    if (pd::Animator* a = anim.get()) a->SetBool("Cower", true);
    StartCoroutine(Cower());
  }
}

pd::Routine CloseCombat::Cower() {
  isCowering = true;
  if (pd::NavMeshAgent* ag = agent.get()) ag->Stop();
  co_await pd::WaitForSeconds(static_cast<double>(pd::Random::Range(2, 5)));
  if (pd::NavMeshAgent* ag = agent.get()) ag->Resume();
  if (pd::Animator* a = anim.get()) a->SetBool("Cower", false);
  isCowering = false;
}

pd::Routine CloseCombat::DisableAfterTime() {
  isDisabling = true;
  co_await pd::WaitForSeconds(10.0);
  SetLayer(2, 0.f);
  // If he is still within 30 of the officer, the lowered flag lets the next FleeStep start another
  // ten seconds.
  isDisabling = false;
  tempDist = pd::Vector3::Distance(transform()->position(), OfficerPosition());
  if (tempDist > kFledFarEnough) FledFarEnough();
}

void CloseCombat::FledFarEnough() { gameObject()->SetActive(false); }

void CloseCombat::HitByMelee() {
  // The hook may change behaviorType, and the next line reads the new value: a driver who becomes
  // a melee fighter here returns there.
  if (behaviorType == 0) StruckWhileFleeing();
  if (behaviorType != 1) return;
  SetLayer(0, 0.f);
  SetLayer(3, 1.f);
  canShotWait = false;
  // Each new blow starts the recovery over, so an earlier one cannot give him his gun back halfway
  // through the later reel.
  if (!recovery_.empty()) StopCoroutine(recovery_);
  recovery_ = StartCoroutine(Recover());
}

pd::Routine CloseCombat::Recover() {
  pd::Animator* a = anim.get();
  const float reel = a ? a->currentStateLength() : 0.f;
  // A state 1.2 s long keeps him from shooting for 2.2 s. Without an animator it is 1 s.
  co_await pd::WaitForSeconds(reel + 1.0);
  recovery_ = {};
  // LastCombo may have come during the wait; its melee layer and its ban on shooting must then
  // stay.
  if (lastCombo) co_return;
  SetLayer(0, 1.f);
  SetLayer(3, 0.f);
  canShotWait = true;
}

void CloseCombat::LastCombo() {
  lastCombo = true;
  canShotWait = false;
  SetLayer(0, 0.f);
  SetLayer(3, 1.f);
}

void CloseCombat::PlayHitAudioSource() {
  if (MAudioManager* board = Board()) isMale ? board->PlayMenHurtAudio() : board->PlayWomenHurtAudio();
  if (pd::Animator* a = anim.get()) a->SetTrigger("IsHit");
}

void CloseCombat::PlayDieAudioSource() {
  if (MAudioManager* board = Board()) isMale ? board->PlayMenDieAudio() : board->PlayWomenDieAudio();
  if (!DropsMeleeTarget()) return;
  if (pd::GameObject* officer = combat::Officer())
    if (auto* melee = officer->GetComponent<pd::MeleeAttack>()) melee->DropTarget();
}

// The hit effect is one object on the hub, also used by CombatHitCollider, so a new hit moves it
// away from the last one.
void CloseCombat::PlaySFX() {
  if (PlaysHitParticle())
    if (ZirodaController* hub = Hub())
      if (pd::GameObject* fx = hub->hitEffect.get()) {
        fx->transform().SetPosition(transform()->position() + pd::Vector3::up());
        fx->SetActive(true);
      }
  if (MAudioManager* board = Board()) board->PlaySFXAudio();
}

// Goes through Health like any other damage, so the listeners on its events hear of it.
void CloseCombat::EnemyRagdollAfterStealthAttack() {
  if (auto* health = GetComponent<pd::Health>()) health->Damage(100.f);
}

void CloseCombat::ResetRoutines() {
  StopAllCoroutines();
  recovery_ = {};
  // A stopped routine never reaches the line that lowers its own flag. If isChasing stayed up,
  // ShooterStep would neither shoot nor start a new chase.
  isChasing = isStrafing = isReloading = isCowering = isDisabling = false;
  delayedDisable_ = false;
  // Makes the next SeesOfficer look afresh instead of trusting an answer from before the reset.
  nextSightAt_ = 0.0;
}

// SendMessage and Invoke name methods by string, so a renamed entry must be changed at its callers
// too. CombatCasualty sends two of these names.
const pd::MethodTable& CloseCombat::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"PlayHitAudioSource", &CloseCombat::PlayHitAudioSource},
                                      {"PlayDieAudioSource", &CloseCombat::PlayDieAudioSource},
                                      {"PlaySFX", &CloseCombat::PlaySFX},
                                      {"EnemyRagdollAfterStealthAttack", &CloseCombat::EnemyRagdollAfterStealthAttack},
                                      {"HitByMelee", &CloseCombat::HitByMelee},
                                      {"LastCombo", &CloseCombat::LastCombo},
                                      {"DelayDisable", &CloseCombat::DelayDisable}});
  return table;
}

}  // namespace game
