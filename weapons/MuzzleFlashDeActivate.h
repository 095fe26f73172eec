#pragma once
// A muzzle flash: it shows for a fifth of a second, then goes back to the hub's muzzle pool (type 0).
#include "weapons/PooledEffect.h"

namespace game {

class MuzzleFlashDeActivate : public PooledEffect {
 public:
  static constexpr float kShowSeconds = 0.2f;
  MuzzleFlashDeActivate();
};

}  // namespace game
