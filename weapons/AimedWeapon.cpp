#include "weapons/AimedWeapon.h"

#include "core/ZirodaController.h"
#include "platform/core/Time.h"
#include "weapons/WeaponAim.h"

namespace game {

void AimedWeapon::Awake() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!cam.get()) cam = isDroneFire ? hub->drone_Camera : hub->Camera_Car;
  if (!orgionalFireRotation.get()) orgionalFireRotation = hub->orgionalFireRotation;
  if (!fireRotation.get()) fireRotation = hub->fireRotation;
  if (!enemyIdicator.get()) enemyIdicator = hub->enemyIdicator;
  if (!crossHair.get()) crossHair = hub->crossHair;
}

void AimedWeapon::OnEnable() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!firePoint.get()) firePoint = hub->firePoint;
  hitTreshold = hub->threshold;
}

void AimedWeapon::OnDisable() {
  isAimAssistFire = false;
  WeaponAim::HideIndicator(enemyIdicator.get());
}

void AimedWeapon::StepAimAssist() {
  if (frameCout <= 0 || pd::Time::frameCount() % static_cast<uint64_t>(frameCout) != 0) return;
  pd::GameObject* from = orgionalFireRotation.get();
  if (!from) return;
  pd::Transform* fp = firePoint.get() ? &firePoint.get()->transform() : nullptr;
  pd::Collider* target = WeaponAim::Cast(from->transform(), aimAssistSize, range, ignoreMask);
  const WeaponAim::Assist a = WeaponAim::AssistOn(target, from->transform(), fp, hitTreshold, cam.get(), enemyIdicator.get());
  if (a == WeaponAim::Assist::Nothing) isAimAssistFire = false;
  if (a == WeaponAim::Assist::Aimed) isAimAssistFire = true;
}

void AimedWeapon::AimByCrosshair(pd::GameObject& fp) const {
  if (isAimAssistFire) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* origin = hub && hub->firePoint.get() ? hub->firePoint.get() : &fp;
  WeaponAim::CrosshairAim(cam.get(), crossHair.get(), ignoreMaskForCrossHair, origin->transform().position(),
                          &fp.transform());
}

}  // namespace game
