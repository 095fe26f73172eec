#include "weapons/MuzzleFlashDeActivate.h"

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponPools.h"

namespace game {

void MuzzleFlashDeActivate::OnEnable() { Invoke("DeActivate", kShowSeconds); }

void MuzzleFlashDeActivate::OnDisable() { CancelInvoke("DeActivate"); }

void MuzzleFlashDeActivate::DeActivate() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (weaponType == 0 && hub)
    WeaponPools::GiveBack(gameObject(), hub->muzzlePrefabObjectPool.get());
  else
    gameObject()->SetActive(false);
}

const pd::MethodTable& MuzzleFlashDeActivate::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"DeActivate", &MuzzleFlashDeActivate::DeActivate}});
  return table;
}

}  // namespace game
