#pragma once
// A muzzle flash: it shows for a fifth of a second, then goes back to the hub's muzzle pool (type 0).
#include "platform/core/Component.h"

namespace game {

class MuzzleFlashDeActivate : public pd::Component {
 public:
  static constexpr float kShowSeconds = 0.2f;
  int weaponType = 0;  // 0: pooled

  void OnEnable() override;
  void OnDisable() override;
  void DeActivate();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
