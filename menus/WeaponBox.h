#pragma once
// The weapon box of the weapon screen: its animation's event tells the screen the shown weapon
// has changed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class WeaponSelection;

class WeaponBox : public pd::Component {
 public:
  pd::Ref<WeaponSelection> weaponSelection;

  void UpdateWeapon();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
