#pragma once
// A gangster figure of a chase cut-scene who walks to the getaway car's door, gets in and, 2 s
// later, has the car drive off. Switched off, the car and the figure go back to their starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
class NavMeshAgent;
class WheeledVehicle;
}  // namespace pd

namespace game {

class GangsterToCar : public pd::Component {
 public:
  static constexpr float kDoorMetres = 2.f;
  static constexpr float kStartCarSeconds = 2.f;

  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<pd::GameObject> doorPoint;
  pd::Ref<pd::GameObject> car;                 // the getaway car's position
  pd::Ref<pd::WheeledVehicle> carController;   // the getaway car's physics controller
  pd::Ref<pd::Animator> doorAnim;              // optional
  bool started = false;
  pd::Ref<pd::GameObject> startingPoint, carStartingPoint;
  pd::Ref<pd::GameObject> shadow;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void StartCar();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
