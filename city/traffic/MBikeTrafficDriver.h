#pragma once
// The rider of a traffic bike: when his object is switched on (the bike's drive source does that)
// he stands at the bike's "AbilityStartLocation", leaves the bike, runs off at speed 5 and returns
// to the hub's `bikeTrafficDriverPool` after ten seconds.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Rigidbody;
class Animator;
}  // namespace pd

namespace game {

class MBikeTrafficDriver : public pd::Component {
 public:
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Vector3 dest;
  pd::Ref<pd::Rigidbody> rigid;
  pd::Ref<pd::Animator> anim;

  void Awake() override;
  void OnEnable() override;
  pd::Routine ActivateMe();
  void StartActivateMe() { StartCoroutine(ActivateMe()); }
  void DisableMe();
  pd::Vector3 RandomNavmeshLocation(float radius);
  const pd::MethodTable& Methods() const override;
};

}  // namespace game
