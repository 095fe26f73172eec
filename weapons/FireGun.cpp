#include "weapons/FireGun.h"

#include "combat/ShotTracer.h"
#include "core/ZirodaController.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "weapons/GunRay.h"
#include "weapons/WeaponAim.h"

namespace game {

void FireGun::Awake() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!cam.get()) cam = isDroneFire ? hub->drone_Camera : hub->Camera_Car;
  if (!orgionalFireRotation.get()) orgionalFireRotation = hub->orgionalFireRotation;
  if (!fireRotation.get()) fireRotation = hub->fireRotation;
  if (!enemyIdicator.get()) enemyIdicator = hub->enemyIdicator;
  if (!crossHair.get()) crossHair = hub->crossHair;
}

void FireGun::OnEnable() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  if (!firePoint.get()) firePoint = hub->firePoint;
  hitTreshold = hub->threshold;
}

void FireGun::OnDisable() {
  CancelInvoke("StartDelay");
  isFireReady = false;
  isAimAssistFire = false;
  WeaponAim::HideIndicator(enemyIdicator.get());
}

void FireGun::Play(const pd::ClipRef& clip, bool loop) {
  pd::AudioSource* s = audioSource.get();
  if (!s || !clip) return;
  s->clip = clip;
  s->loop = loop;
  s->Play();
}

void FireGun::StartDelay() { isFireReady = true; }

void FireGun::Update() {
  if (pd::Input::GetButtonDown("Fire1")) {
    isFireReady = false;
    CancelInvoke("StartDelay");
    Play(startClip, false);
    Invoke("StartDelay", kSpinUpSeconds);
  }
  if (isFireReady && pd::Input::GetButton("Fire1") && pd::Time::time() > nextFire) {
    if (pd::AudioSource* s = audioSource.get(); s && !s->isPlaying()) Play(loopShooting, true);
    nextFire = pd::Time::time() + fireRate;
    Shoot();
  }
  if (pd::Input::GetButtonUp("Fire1")) {
    // A release during the spin-up cancels it: the gun never becomes ready.
    CancelInvoke("StartDelay");
    isFireReady = false;
    Play(endClip, false);
  }
  if (frameCout > 0 && pd::Time::frameCount() % static_cast<uint64_t>(frameCout) == 0) {
    if (pd::GameObject* from = orgionalFireRotation.get()) {
      pd::Transform* fp = firePoint.get() ? &firePoint.get()->transform() : nullptr;
      pd::Collider* target = WeaponAim::Cast(from->transform(), aimAssistSize, range, ignoreMask);
      const WeaponAim::Assist a =
          WeaponAim::AssistOn(target, from->transform(), fp, hitTreshold, cam.get(), enemyIdicator.get());
      if (a == WeaponAim::Assist::Nothing) isAimAssistFire = false;
      if (a == WeaponAim::Assist::Aimed) isAimAssistFire = true;
    }
  }
}

void FireGun::Shoot() {
  pd::GameObject* fp = firePoint.get();
  if (!fp) return;
  ++shots_;
  if (!isAimAssistFire) {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* origin = hub && hub->firePoint.get() ? hub->firePoint.get() : fp;
    WeaponAim::CrosshairAim(cam.get(), crossHair.get(), ignoreMaskForCrossHair, origin->transform().position(),
                            &fp->transform());
  }
  ray = pd::Ray(fp->transform().position(), fp->transform().forward());
  hit = GunRay::Fire(ray.origin, ray.direction, range, ignoreMaskForCrossHair, damage,
                     gameObject()->transform().root()->gameObject(), hitInfo, muzzle.get());
}

const pd::MethodTable& FireGun::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"StartDelay", &FireGun::StartDelay}});
  return table;
}

}  // namespace game
