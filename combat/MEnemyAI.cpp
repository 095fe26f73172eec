/*
 * Moves a gunman between patrolling, attacking, chasing and death. Coroutines carry the patrol,
 * the watching and the way back, while Update does the shooting; `isAttacking` decides which of
 * the two is at work. Attack and ChaseEnemey each stop all running coroutines before setting up
 * the new state, so two of them never steer him at once. Delayed steps are invoked by name through
 * the Methods table. Once Dead has run, the other orders return at once.
 */
#include "combat/MEnemyAI.h"

#include "combat/CombatRules.h"
#include "combat/ShotTracer.h"
#include "combat/WaypointGroup.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "missions/MDeadDialog.h"
#include "missions/MMissionPassed.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MPauseDialog.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace game {

namespace {
// Squared, to compare with SqrDistance without a root: at 2 m from a waypoint, 4 is below 6.25 and
// it counts as reached.
constexpr float kReachedSqr = 2.5f * 2.5f;
constexpr float kWatchSeconds = 5.f;
constexpr float kReturnSeconds = 10.f;
constexpr const char* kMissionType = "MOfficersDealer";

void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void MEnemyAI::SetMe(WaypointGroup* group) {
  waypointGroup = pd::Ref<WaypointGroup>(group);
  waypointNumber = 0;
  countBackwards = false;
  // A route without waypoints gives him nowhere to walk: he holds his place.
  pd::GameObject* first = group ? group->At(0) : nullptr;
  curWayPoint = pd::Ref<pd::GameObject>(first);
  if (!first) return;
  speedAmt = walkSpeed;
  StartCoroutine(Patrol());
}

void MEnemyAI::PickNextWaypoint() {
  WaypointGroup* group = waypointGroup.get();
  if (!group) return;
  // `closePath` and `countBackwards` go along because the choice of the next number depends on the
  // kind of route, not just on the count.
  waypointNumber = WaypointGroup::PickNextWaypoint(waypointNumber, group->count(), closePath, countBackwards);
  curWayPoint = pd::Ref<pd::GameObject>(group->At(waypointNumber));
}

void MEnemyAI::SetWalkAnimation(float speed) {
  pd::Animator* a = anim.get();
  if (!a) return;
  pd::NavMeshAgent* ag = agent.get();
  int state = 0;
  // Running needs both a speed above `walkSpeed` and a path. At speed 2 with `walkSpeed` 1 but no
  // path yet, he gets the walking state 1.
  if (speed > walkSpeed && ag && ag->hasPath())
    state = 2;
  else if (speed > 0.f)
    state = 1;
  a->SetInteger("AnimState", state);
}

void MEnemyAI::TravelToPoint(const pd::Vector3& point) {
  if (pd::NavMeshAgent* ag = agent.get()) {
    ag->SetDestination(point);
    // Attack and the stops at waypoints halt the agent and set its speed to 0, so both are
    // restored with every new destination.
    ag->Resume();
    ag->speed = speedAmt;
  }
  SetWalkAnimation(speedAmt);
}

// One round each `patrolDelay` seconds: a reached waypoint is exchanged for the next or watched
// from, then the destination is given again. It ends by itself once `isAttacking` is set or there
// is no waypoint.
pd::Routine MEnemyAI::Patrol() {
  while (!isAttacking) {
    pd::GameObject* wp = curWayPoint.get();
    if (!wp) co_return;
    if (pd::Vector3::SqrDistance(transform()->position(), wp->transform().position()) < kReachedSqr) {
      if (!stopAndWatchOnWaypoint) {
        PickNextWaypoint();
      } else if (!isStandingWatching) {
        // Draws 0, 1 or 2 and walks on unless it is 1, so he pauses at about one waypoint in
        // three.
        if (stopAndWatchOnWaypointRandomly && pd::Random::Range(0, 3) != 1) {
          PickNextWaypoint();
        } else {
          if (pd::NavMeshAgent* ag = agent.get()) {
            ag->Stop();
            ag->speed = 0.f;
          }
          if (pd::Animator* a = anim.get()) a->SetInteger("AnimState", 0);
          StartCoroutine(StandAndWatch());
        }
      }
    }
    if (!isStandingWatching)
      if (pd::GameObject* next = curWayPoint.get()) {
        speedAmt = walkSpeed;
        TravelToPoint(next->transform().position());
      }
    co_await pd::WaitForSeconds(patrolDelay);
  }
}

pd::Routine MEnemyAI::StandAndWatch() {
  // While this is up, Patrol keeps looping but gives no destination and starts no second watch.
  // With the default delay of 2.5 s, about two of its rounds pass during the 5 s.
  isStandingWatching = true;
  co_await pd::WaitForSeconds(kWatchSeconds);
  // Without a new waypoint he would still be within reach of the old one and could start watching
  // again.
  PickNextWaypoint();
  isStandingWatching = false;
}

void MEnemyAI::Attack() {
  if (dead_) return;
  if (pd::Animator* a = anim.get()) a->SetBool("Attack", true);
  StopAllCoroutines();
  // StandAndWatch may have been stopped in mid-wait and can no longer clear this; left set, it
  // would keep a later Patrol from moving him.
  isStandingWatching = false;
  // Shooting starts only when this fires, as Update waits for `isAttacking`. He stands still and
  // faces the target meanwhile.
  Invoke("AttackDelay", 1.f);
  if (pd::NavMeshAgent* ag = agent.get()) {
    ag->Stop();
    ag->speed = 0.f;
  }
  if (pd::GameObject* t = target.get()) combat::FaceFlat(*transform(), t->transform().position());
}

void MEnemyAI::AttackDelay() { isAttacking = true; }

// What a chase and the return to the route have in common: no more shooting, and the attack pose
// and flash go off.
void MEnemyAI::LeaveAttack() {
  isAttacking = false;
  if (pd::Animator* a = anim.get()) a->SetBool("Attack", false);
  SetActive(muzzleFlash, false);
}

void MEnemyAI::ChaseEnemey() {
  if (dead_) return;
  // An attack still pending would otherwise set `isAttacking` during the chase. It is cancelled by
  // name so that a running FinishReload survives; without that call `isReloading` would stay set.
  CancelInvoke("AttackDelay");
  LeaveAttack();
  StopAllCoroutines();
  isStandingWatching = false;
  speedAmt = runSpeed;
  // He runs to where the target is now; the destination is not updated during the chase.
  if (pd::GameObject* t = target.get()) TravelToPoint(t->transform().position());
  // Set outright, because SetWalkAnimation gives the running state only if the agent already has a
  // path.
  if (pd::Animator* a = anim.get()) a->SetInteger("AnimState", 2);
  StartCoroutine(ReturnToRoute());
}

pd::Routine MEnemyAI::ReturnToRoute() {
  co_await pd::WaitForSeconds(kReturnSeconds);
  CancelInvoke("AttackDelay");
  // Must come before Patrol starts, whose loop does not run while `isAttacking` is set.
  LeaveAttack();
  WaypointGroup* group = waypointGroup.get();
  // The route begins again at its first waypoint, wherever he left it. Without a route he gets no
  // new order.
  if (pd::GameObject* first = group ? group->At(0) : nullptr) {
    waypointNumber = 0;
    countBackwards = false;
    curWayPoint = pd::Ref<pd::GameObject>(first);
    speedAmt = walkSpeed;
    TravelToPoint(first->transform().position());
    StartCoroutine(Patrol());
  }
}

void MEnemyAI::Update() {
  if (!isAttacking || dead_) return;
  // He keeps turning to the target while reloading; only the shots pause.
  if (pd::GameObject* t = target.get()) combat::FaceFlat(*transform(), t->transform().position());
  if (!isReloading) ShotStep();
}

void MEnemyAI::ShotStep() {
  tempDelay += pd::Time::deltaTime();
  // Time gathers over frames, and the surplus is dropped at each shot. With `shootDelay` at 1 and
  // frames of 0.3 s, he fires on the fourth frame, at 1.2.
  if (tempDelay <= shootDelay) return;
  tempDelay = 0.f;
  SetActive(muzzleFlash, true);
  if (pd::Animator* a = anim.get()) {
    a->SetInteger("AnimState", 3);
    a->SetBool("Attack", true);
  }
  pd::GameObject* muzzle = shootPoint.get();
  pd::Transform& from = muzzle ? muzzle->transform() : *transform();
  pd::Vector3 origin = from.position();
  if (pd::GameObject* t = target.get()) {
    pd::Vector3 aim = t->transform().position() + pd::Vector3::up() - origin;
    // The muzzle must be turned before `forward` is read below. Without a muzzle object this turns
    // his own body. A target right at the muzzle keeps the old rotation.
    if (aim.sqrMagnitude() > 1e-6f) from.SetRotation(pd::Quaternion::LookRotation(aim.normalized()));
  }
  direction = combat::Spread(from.forward(), spreadFactor);
  // FireBullet normalizes the direction, so the spread bends the line but does not change the
  // reach of 100. The last argument limits damage to the "Player" tag.
  combat::BulletHit hit = combat::FireBullet(*gameObject(), origin, direction, 100.f, damage, false);
  ++shots_;
  if (ShotTracer* fx = tracer.get()) fx->Show(origin, hit.end);
  // With a magazine of 30 the thirtieth shot brings this to 0 and starts the reload; FinishReload
  // refills it.
  if (--bulletCount <= 0) {
    SetActive(muzzleFlash, false);
    if (pd::AudioSource* src = audioSource.get(); src && reloadClip) src->PlayOneShot(reloadClip);
    isReloading = true;
    Invoke("FinishReload", reloadTime);
  }
}

void MEnemyAI::FinishReload() {
  isReloading = false;
  bulletCount = magazineSize;
}

void MEnemyAI::Dead() {
  if (dead_) return;
  // Set before the kill is counted, so a second call cannot count the same gunman twice.
  dead_ = true;
  isAttacking = false;
  // Drops every pending call, the reload included, since he will not shoot again.
  CancelInvoke();
  StopAllCoroutines();
  SetActive(muzzleFlash, false);
  MGameManager& gm = MGameManager::Instance();
  if (gm.MissionType != kMissionType) return;
  ++gm.GangsterKilledCount;
  // Equality, not "at least": the job is completed on the kill that reaches the total, and further
  // kills do not complete it again.
  if (gm.GangsterKilledCount == gm.TotalGangsterToKill)
    if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionComplete();
}

void MEnemyAI::Subscribe(bool on) {
  auto set = [this, on](pd::Event<>& e) {
    if (on)
      e.Subscribe(this, &MEnemyAI::OnDisableMe);
    else
      e.Unsubscribe(this, &MEnemyAI::OnDisableMe);
  };
  set(MOutOfTimeDialog::OnMissionFailed);
  set(MDeadDialog::OnMissionFailed);
  set(MPauseDialog::OnMissionRestart);
  // The job's gunmen leave with a passed job too, or the survivors would stay armed in the city.
  set(MMissionPassed::MissionPassedEvent);
}

void MEnemyAI::OnEnable() {
  bulletCount = magazineSize;
  // A target set beforehand is kept. If there is no officer either, it stays empty and he neither
  // turns nor aims.
  if (!target)
    if (pd::GameObject* officer = combat::Officer()) target = pd::Ref<pd::GameObject>(officer);
  Subscribe(true);
}

void MEnemyAI::OnDisable() { Subscribe(false); }

void MEnemyAI::OnDisableMe() { pd::Destroy(gameObject()); }

// The names passed to Invoke, CancelInvoke and IsInvoking must match these strings, so a renamed
// method needs both changed.
const pd::MethodTable& MEnemyAI::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Attack", &MEnemyAI::Attack},
                                                             {"ChaseEnemey", &MEnemyAI::ChaseEnemey},
                                                             {"Dead", &MEnemyAI::Dead},
                                                             {"AttackDelay", &MEnemyAI::AttackDelay},
                                                             {"FinishReload", &MEnemyAI::FinishReload}});
  return table;
}

}  // namespace game
