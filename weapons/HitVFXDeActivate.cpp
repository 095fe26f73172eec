#include "weapons/HitVFXDeActivate.h"

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "weapons/WeaponPools.h"

namespace game {

void HitVFXDeActivate::OnEnable() { Invoke("DeActivate", kShowSeconds); }

void HitVFXDeActivate::OnDisable() { CancelInvoke("DeActivate"); }

void HitVFXDeActivate::DeActivate() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (weaponType == 0 && hub)
    WeaponPools::GiveBack(gameObject(), hub->hitPrefabObjectPool.get());
  else
    gameObject()->SetActive(false);
}

const pd::MethodTable& HitVFXDeActivate::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"DeActivate", &HitVFXDeActivate::DeActivate}});
  return table;
}

}  // namespace game
