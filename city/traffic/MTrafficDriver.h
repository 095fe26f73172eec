#pragma once
// The driver figure of a traffic car: put out of the car, it screams, runs off along the walkable
// area and returns to the hub's `trafficDriverPool` after ten seconds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Rigidbody;
class Collider;
}  // namespace pd

namespace game {

class MTrafficDriver : public pd::Component {
 public:
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Vector3 dest;
  pd::Ref<pd::Rigidbody> rigid;
  std::vector<pd::Ref<pd::Collider>> colliders;
  bool isMaleGender = true;

  void OnEnable() override;
  pd::Routine ActivateMe();
  // Starts ActivateMe; what a binding or event calls by the name "ActivateMe".
  void StartActivateMe() { StartCoroutine(ActivateMe()); }
  void DisableMe();
  pd::Vector3 RandomNavmeshLocation(float radius);
  const pd::MethodTable& Methods() const override;
};

}  // namespace game
