#pragma once
// A patrolling gang member without a gun logic of his own: he walks his route (or stands watch)
// until his eyes (MEnemyFOV) see the officer and hand him to the close-combat behaviour. His death
// is announced once to the missions through OnDead. He leaves the city when the job ends.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Animator;
}  // namespace pd

namespace game {

class WaypointGroup;

class MTargetEnemeyAI : public pd::Component {
 public:
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<WaypointGroup> waypointGroup;
  pd::Ref<pd::GameObject> curWayPoint;
  bool closePath = false;
  int waypointNumber = 0;
  bool standWatch = false;
  bool isPatroling = false;
  bool testing = false;
  bool countBackwards = false;
  pd::Ref<pd::Animator> anim;
  float walkSpeed = 1.f, runSpeed = 2.f, speedAmt = 1.f;
  bool isdead = false;

  static inline pd::Event<> OnDead;
  // The patrol route of the call quest under way (on the quest's first child), published by the
  // quest while it runs: a gang member who comes into play meanwhile walks it.
  static inline pd::ClassWide<pd::Ref<WaypointGroup>> questRoute;

  void SetMe(WaypointGroup* group);
  void Dead();
  void OnHit() {}

  void OnEnable() override;
  void OnDisable() override;

  const pd::MethodTable& Methods() const override;

 private:
  void DestroyMe();
  void StartRoute(WaypointGroup* group);
  void TravelToPoint(const pd::Vector3& point);
  void Subscribe(bool on);
  pd::Routine Patrol();
};

}  // namespace game
