#pragma once
// A hit effect: it shows for a second, then goes back to the hub's hit pool (type 0).
#include "weapons/PooledEffect.h"

namespace game {

class HitVFXDeActivate : public PooledEffect {
 public:
  static constexpr float kShowSeconds = 1.f;
  HitVFXDeActivate();
};

}  // namespace game
