/*
 * Runs the machine gun as a small state machine driven by the fire button: a press starts a
 * delayed call, that call sets the ready flag, and the flag lets held frames shoot. A release or a
 * disable clears both the flag and the pending call.
 */
#include "weapons/FireGun.h"

#include "combat/ShotTracer.h"
#include "core/PlayClip.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "weapons/GunRay.h"

namespace game {

void FireGun::OnDisable() {
  CancelInvoke("StartDelay");
  isFireReady = false;
  AimedWeapon::OnDisable();
}

void FireGun::StartDelay() { isFireReady = true; }

void FireGun::Update() {
  if (pd::Input::GetButtonDown("Fire1")) {
    isFireReady = false;
    CancelInvoke("StartDelay");
    PlayClip(audioSource.get(), startClip, false);
    Invoke("StartDelay", kSpinUpSeconds);
  }
  // At most one bullet leaves per frame: with a `fireRate` of 0.1, a shot at 2.00 s allows the
  // next on the first frame after 2.10 s.
  if (isFireReady && pd::Input::GetButton("Fire1") && pd::Time::time() > nextFire) {
    // A sound still playing is left alone, so the loop is not restarted at every bullet.
    if (pd::AudioSource* s = audioSource.get(); s && !s->isPlaying()) PlayClip(s, loopShooting, true);
    nextFire = pd::Time::time() + fireRate;
    Shoot();
  }
  if (pd::Input::GetButtonUp("Fire1")) {
    // A release during the spin-up cancels it: the gun never becomes ready.
    CancelInvoke("StartDelay");
    isFireReady = false;
    PlayClip(audioSource.get(), endClip, false);
  }
  StepAimAssist();
}

void FireGun::Shoot() {
  pd::GameObject* fp = firePoint.get();
  if (!fp) return;
  ++shots_;
  // Must come before the ray is built, since it may turn the fire point whose forward direction
  // the ray takes.
  AimByCrosshair(*fp);
  ray = pd::Ray(fp->transform().position(), fp->transform().forward());
  hit = GunRay::Fire(ray.origin, ray.direction, range, ignoreMaskForCrossHair, damage,
                     gameObject()->transform().root()->gameObject(), hitInfo, muzzle.get());
}

const pd::MethodTable& FireGun::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"StartDelay", &FireGun::StartDelay}});
  return table;
}

}  // namespace game
