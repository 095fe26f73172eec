/*
 * Forwards the call to the weapon screen, which then selects the index its own UpdateWeapon stored
 * earlier.
 */
#include "menus/WeaponBox.h"

#include "menus/WeaponSelection.h"

namespace game {

void WeaponBox::UpdateWeapon() {
  if (WeaponSelection* ws = weaponSelection.get()) ws->WeaponChanged();
}

const pd::MethodTable& WeaponBox::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"UpdateWeapon", &WeaponBox::UpdateWeapon}});
  return table;
}

}  // namespace game
