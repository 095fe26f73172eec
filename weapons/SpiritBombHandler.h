#pragma once
// A blast orb: it lives 3 s; after `DelayMove` it is armed and moves forward at `zSpeed`, and while
// armed whatever on an `Explodelayer` layer enters its volume dies at once (it has no explosion of
// its own: the volume does the killing).
#include "weapons/ArmedOrb.h"

namespace game {

class SpiritBombHandler : public ArmedOrb {
 public:
  SpiritBombHandler() : ArmedOrb(3.f, 0.1f) {}

  void OnTriggerEnter(pd::Collider* other) override;
};

}  // namespace game
