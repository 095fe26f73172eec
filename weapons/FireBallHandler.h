#pragma once
// A fireball (the grenade drone's grenade is one): it lives 2 s. After `DelayMove` it is armed and
// moves forward at `zSpeed`; 0.15 s later it explodes where it is: the `Explosion` effect (gone 2 s
// later) and the blast, which kills everything on `ExplosionTriggerLayers` within `radius`. While
// armed, striking anything on an `Explodelayer` layer blasts there at once and ends it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace game {

class FireBallHandler : public pd::Component {
 public:
  float zSpeed = 1.f;
  float zDistance = 10.f;
  float DelayMove = 1.f;
  std::string Explosion;  // effect template
  bool Flag = false;
  int Explodelayer = pd::Physics::DefaultRaycastLayers;
  pd::Ref<pd::GameObject> temp1;
  float radius = 4.f;
  int ExplosionTriggerLayers = pd::Physics::DefaultRaycastLayers;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const pd::Collision& c) override;
  void OnTriggerEnter(pd::Collider* other) override;
  void BlastAt(const pd::Vector3& centre);

 private:
  pd::Routine Arm();
  void Struck(pd::GameObject* other);
};

}  // namespace game
