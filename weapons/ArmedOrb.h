#pragma once
// What the fireball and the blast orb share: made, it lives `lifeSeconds`; after `DelayMove` it is
// armed (`Flag`) and moves forward at `zSpeed`, and `fuseSeconds` later its fuse ends (Fused: the
// fireball explodes there, the orb does nothing of its own). What it does to what it meets while
// armed is each one's own.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace game {

class ArmedOrb : public pd::Component {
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

 protected:
  ArmedOrb(float lifeSeconds, float fuseSeconds) : lifeSeconds_(lifeSeconds), fuseSeconds_(fuseSeconds) {}
  virtual void Fused() {}

 private:
  pd::Routine Arm();
  float lifeSeconds_;
  float fuseSeconds_;
};

}  // namespace game
