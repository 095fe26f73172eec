#pragma once
// A short effect the weapons take from one of the hub's effect pools (a hit, a muzzle flash): shown,
// it waits its few moments and goes back to its pool; one that was not pooled (`weaponType` other
// than 0) is only hidden.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class GameObject;
}

namespace game {

class ZirodaController;

class PooledEffect : public pd::Component {
 public:
  int weaponType = 0;  // 0: pooled

  void OnEnable() override;
  void OnDisable() override;
  void DeActivate();

  const pd::MethodTable& Methods() const override;

 protected:
  using HubPool = pd::Ref<pd::GameObject> ZirodaController::*;
  PooledEffect(float showSeconds, HubPool pool) : showSeconds_(showSeconds), pool_(pool) {}

 private:
  float showSeconds_;
  HubPool pool_;
};

}  // namespace game
