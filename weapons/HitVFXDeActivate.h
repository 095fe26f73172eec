#pragma once
// A hit effect: it shows for a second, then goes back to the hub's hit pool (type 0).
#include "platform/core/Component.h"

namespace game {

class HitVFXDeActivate : public pd::Component {
 public:
  static constexpr float kShowSeconds = 1.f;
  int weaponType = 0;  // 0: pooled

  void OnEnable() override;
  void OnDisable() override;
  void DeActivate();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
