#pragma once
// A fireball (the grenade drone's grenade is one): it lives 2 s. After `DelayMove` it is armed and
// moves forward at `zSpeed`; 0.15 s later it explodes where it is: the `Explosion` effect (gone 2 s
// later) and the blast, which kills everything on `ExplosionTriggerLayers` within `radius`. While
// armed, striking anything on an `Explodelayer` layer blasts there at once and ends it.
#include <string>

#include "weapons/ArmedOrb.h"

namespace game {

class FireBallHandler : public ArmedOrb {
 public:
  std::string Explosion;  // effect template

  FireBallHandler() : ArmedOrb(2.f, 0.15f) {}

  void OnCollisionEnter(const pd::Collision& c) override;
  void OnTriggerEnter(pd::Collider* other) override;
  void BlastAt(const pd::Vector3& centre);

 protected:
  void Fused() override;

 private:
  void Struck(pd::GameObject* other);
};

}  // namespace game
