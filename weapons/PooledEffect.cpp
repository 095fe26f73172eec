/*
 * Times a short effect from the moment it is enabled and then returns it to its pool or hides it.
 * The pool is held as a pointer to a hub member, so it is looked up on the hub only when the time
 * is up.
 */
#include "weapons/PooledEffect.h"

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponPools.h"

namespace game {

void PooledEffect::OnEnable() { Invoke("DeActivate", showSeconds_); }

// Without this, a call left from an earlier showing could cut the next one short.
void PooledEffect::OnDisable() { CancelInvoke("DeActivate"); }

void PooledEffect::DeActivate() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (weaponType == 0 && hub)
    WeaponPools::GiveBack(gameObject(), (hub->*pool_).get());
  else
    gameObject()->SetActive(false);
}

const pd::MethodTable& PooledEffect::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"DeActivate", &PooledEffect::DeActivate}});
  return table;
}

}  // namespace game
