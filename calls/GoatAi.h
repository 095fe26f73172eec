#pragma once
// The goat of the goat quest: it grazes until the officer comes near, then trots away from him on
// the walkable ground, so that he herds it into its pen (the quest's TargetTrigger). It keeps still
// while its body is kinematic: hidden, waiting for the officer, or stopped in the pen.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Rigidbody;
}  // namespace pd

namespace game {

class GoatAi : public pd::Component {
 public:
  float fleeDistance = 14.f;  // the officer closer than this sets it trotting
  float fleeStep = 8.f;       // how far ahead each step aims
  float speed = 3.f;
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<pd::Rigidbody> body;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  int countdown_ = 0;
};

}  // namespace game
