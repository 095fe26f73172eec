#include "weapons/FireRocket.h"

#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponPools.h"

namespace game {

void FireRocket::Awake() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!cam.get()) cam = isDroneFire ? hub->drone_Camera : hub->Camera_Car;
  if (!orgionalFireRotation.get()) orgionalFireRotation = hub->orgionalFireRotation;
  if (!fireRotation.get()) fireRotation = hub->fireRotation;
  if (!enemyIdicator.get()) enemyIdicator = hub->enemyIdicator;
  if (!crossHair.get()) crossHair = hub->crossHair;
}

void FireRocket::OnEnable() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!firePoint.get()) firePoint = hub->firePoint;
  hitTreshold = hub->threshold;
}

void FireRocket::OnDisable() {
  isAimAssistFire = false;
  WeaponAim::HideIndicator(enemyIdicator.get());
}

void FireRocket::Update() {
  if (frameCout <= 0 || pd::Time::frameCount() % static_cast<uint64_t>(frameCout) != 0) return;
  pd::GameObject* from = orgionalFireRotation.get();
  if (!from) return;
  pd::Transform* fp = firePoint.get() ? &firePoint.get()->transform() : nullptr;
  pd::Collider* target = WeaponAim::Cast(from->transform(), aimAssistSize, range, ignoreMask);
  const WeaponAim::Assist a = WeaponAim::AssistOn(target, from->transform(), fp, hitTreshold, cam.get(), enemyIdicator.get());
  if (a == WeaponAim::Assist::Nothing) isAimAssistFire = false;
  if (a == WeaponAim::Assist::Aimed) isAimAssistFire = true;
}

pd::GameObject* FireRocket::Fire() {
  pd::GameObject* fp = firePoint.get();
  if (!fp) return nullptr;
  if (!isDroneFire)
    if (pd::Animator* a = anim.get()) a->SetTrigger("Fire");
  if (!isAimAssistFire) {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* origin = hub && hub->firePoint.get() ? hub->firePoint.get() : fp;
    WeaponAim::CrosshairAim(cam.get(), crossHair.get(), ignoreMaskForCrossHair, origin->transform().position(),
                            &fp->transform());
  }
  pd::GameObject* rocket = WeaponPools::TakeRocket(fp->transform().position(), fp->transform().rotation());
  if (rocket)
    if (auto* flight = rocket->GetComponent<ProjectileMoveScript>()) flight->shooter = shooter;
  tempRocket = pd::Ref<pd::GameObject>(rocket);
  if (pd::AudioSource* s = shootingAudioSource.get()) s->Play();
  return rocket;
}

const pd::MethodTable& FireRocket::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"Fire", &FireRocket::FireByName}});
  return table;
}

}  // namespace game
