/*
 * Drives a gang member along a waypoint route and ties his existence to the mission events. A
 * route comes in through SetMe or is chosen in OnEnable, and StartRoute stores it, resets the
 * progress and starts Patrol. Patrol wakes once a second, moves curWayPoint on when he is near it
 * and steers the agent through TravelToPoint. While he is enabled, the end or restart of a mission
 * destroys him.
 */
#include "combat/MTargetEnemeyAI.h"

#include "combat/WaypointGroup.h"
#include "missions/MDeadDialog.h"
#include "missions/MMissionPassed.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MPauseDialog.h"
#include "missions/MissionFailedDialog.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"

namespace game {

namespace {
// Compared with a squared distance, which spares the root: 2.5 becomes 6.25.
constexpr float kReachedSqr = 2.5f * 2.5f;
}

void MTargetEnemeyAI::SetMe(WaypointGroup* group) {
  if (standWatch) return;
  speedAmt = walkSpeed;
  StartRoute(group);
}

// The route is stored before the active check, so one given to a disabled member is kept and
// OnEnable can take it up later. Running coroutines are stopped first, as two patrols would both
// advance the same waypointNumber.
void MTargetEnemeyAI::StartRoute(WaypointGroup* group) {
  waypointGroup = pd::Ref<WaypointGroup>(group);
  waypointNumber = 0;
  countBackwards = false;
  // An empty route leaves him where he stands.
  pd::GameObject* first = group ? group->At(0) : nullptr;
  curWayPoint = pd::Ref<pd::GameObject>(first);
  if (!first || !isActiveAndEnabled()) return;
  StopAllCoroutines();
  StartCoroutine(Patrol());
}

// Resume is needed in case the agent was stopped. A negative speedAmt reaches the animator as 0.
void MTargetEnemeyAI::TravelToPoint(const pd::Vector3& point) {
  if (pd::NavMeshAgent* ag = agent.get()) {
    ag->SetDestination(point);
    ag->Resume();
    ag->speed = speedAmt;
  }
  if (pd::Animator* a = anim.get()) a->SetFloat("Speed", speedAmt > 0.f ? speedAmt : 0.f);
}

pd::Routine MTargetEnemeyAI::Patrol() {
  for (;;) {
    isPatroling = true;
    WaypointGroup* group = waypointGroup.get();
    pd::GameObject* wp = curWayPoint.get();
    if (!group || !wp) co_return;
    // On arrival the next marker is picked and steered to in the same pass. If that marker is
    // destroyed, nothing is steered now and the next pass ends the patrol.
    if (pd::Vector3::SqrDistance(transform()->position(), wp->transform().position()) < kReachedSqr) {
      waypointNumber = WaypointGroup::PickNextWaypoint(waypointNumber, group->count(), closePath, countBackwards);
      curWayPoint = pd::Ref<pd::GameObject>(group->At(waypointNumber));
    }
    if (pd::GameObject* next = curWayPoint.get()) TravelToPoint(next->transform().position());
    co_await pd::WaitForSeconds(1.0);
  }
}

void MTargetEnemeyAI::Dead() {
  if (isdead) return;
  // Set before the event is raised, so a listener that calls Dead again returns at once.
  isdead = true;
  OnDead.Raise();
}

// One list serves both directions, which keeps the unsubscribing matched to the subscribing.
void MTargetEnemeyAI::Subscribe(bool on) {
  auto set = [this, on](pd::Event<>& e) {
    if (on)
      e.Subscribe(this, &MTargetEnemeyAI::DestroyMe);
    else
      e.Unsubscribe(this, &MTargetEnemeyAI::DestroyMe);
  };
  set(MissionFailedDialog::OnMissionFailed);
  set(MOutOfTimeDialog::OnMissionFailed);
  set(MDeadDialog::OnMissionFailed);
  set(MPauseDialog::OnMissionRestart);
  set(MMissionPassed::MissionPassedEvent);
}

void MTargetEnemeyAI::OnEnable() {
  Subscribe(true);
  // The quest's route wins over his own unless he stands watch. Next, testing restarts his own
  // route from marker 0, and otherwise a stored route goes on from the current marker.
  if (WaypointGroup* quest = questRoute.get().get(); quest && !standWatch) {
    speedAmt = walkSpeed;
    StartRoute(quest);
  } else if (testing) {
    speedAmt = walkSpeed;
    StartRoute(waypointGroup.get());
  } else if (curWayPoint && waypointGroup) {
    StartCoroutine(Patrol());
  }
}

void MTargetEnemeyAI::OnDisable() {
  Subscribe(false);
  isPatroling = false;
}

void MTargetEnemeyAI::DestroyMe() { pd::Destroy(gameObject()); }

const pd::MethodTable& MTargetEnemeyAI::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Dead", &MTargetEnemeyAI::Dead},
                                                             {"OnHit", &MTargetEnemeyAI::OnHit},
                                                             {"DestroyMe", &MTargetEnemeyAI::DestroyMe}});
  return table;
}

}  // namespace game
