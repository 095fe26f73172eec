#pragma once
// A blast orb: it lives 3 s; after `DelayMove` it is armed and moves forward at `zSpeed`, and while
// armed whatever on an `Explodelayer` layer enters its volume dies at once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace game {

class SpiritBombHandler : public pd::Component {
 public:
  float zSpeed = 1.f;
  float zDistance = 10.f;
  float DelayMove = 1.f;
  bool Flag = false;
  int Explodelayer = pd::Physics::DefaultRaycastLayers;
  pd::Ref<pd::GameObject> temp1;
  float radius = 4.f;
  int ExplosionTriggerLayers = pd::Physics::DefaultRaycastLayers;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(pd::Collider* other) override;

 private:
  pd::Routine Arm();
};

}  // namespace game
