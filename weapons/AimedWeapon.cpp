#include "weapons/AimedWeapon.h"

#include "core/ZirodaController.h"
#include "platform/core/Time.h"
#include "weapons/WeaponAim.h"

namespace game {

void AimedWeapon::Awake() { TakeFromHub(); }

void AimedWeapon::TakeFromHub() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!cam.get()) cam = isDroneFire ? hub->drone_Camera : hub->Camera_Car;
  if (!orgionalFireRotation.get()) orgionalFireRotation = hub->orgionalFireRotation;
  if (!fireRotation.get()) fireRotation = hub->fireRotation;
  if (!enemyIdicator.get()) enemyIdicator = hub->enemyIdicator;
  if (!crossHair.get()) crossHair = hub->crossHair;
}

void AimedWeapon::OnEnable() {
  // A gun woken while its scene was still being built (before the hub was published) takes the
  // hub's pieces now.
  TakeFromHub();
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
  // From the muzzle itself (the officer's is the hub's fire point; a vehicle's guns have their own).
  WeaponAim::CrosshairAim(cam.get(), crossHair.get(), ignoreMaskForCrossHair, fp.transform().position(), &fp.transform(),
                          gameObject()->transform().root()->gameObject());
}

}  // namespace game
