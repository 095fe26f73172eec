/*
 * Runs the gun from one input pass per frame. Pressing Fire1 schedules StartDelay by name,
 * StartDelay sets isFireReady 1.5 s later, and the held button then casts shots through GunRay.
 * Releasing clears both the flag and the pending call, so the next press has to spin up afresh.
 */
#include "weapons/TurretGun.h"

#include <algorithm>

#include "combat/ShotTracer.h"
#include "core/PlayClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "weapons/GunRay.h"

namespace game {

void TurretGun::StartDelay() {
  isFireReady = true;
  PlayClip(audioSource.get(), loopShooting, true);
}

void TurretGun::Update() {
  mouseX += pd::Input::GetAxis("Mouse X") * sensitivity;
  mouseY += pd::Input::GetAxis("Mouse Y") * sensitivity;
  if (pd::GameObject* b = barrel.get()) {
    // std::clamp needs its lower bound first, while clampValue may hold the limits in either
    // order. The default {60, -10} gives lo -10 and hi 60, so a mouseY of 20 pitches the barrel to
    // -10.
    const float lo = std::min(clampValue.x, clampValue.y), hi = std::max(clampValue.x, clampValue.y);
    b->transform().SetLocalEulerAngles({std::clamp(-mouseY, lo, hi), mouseX, 0.f});
  }
  if (pd::Input::GetButtonDown("Fire1")) {
    isFireReady = false;
    if (pd::AudioSource* s = audioSource.get()) s->loop = false;
    // Drops a call still pending, so this press can't become ready on an earlier press's timer.
    CancelInvoke("StartDelay");
    PlayClip(audioSource.get(), startClip, false);
    Invoke("StartDelay", kSpinUpSeconds);
  }
  if (pd::Input::GetButton("Fire1") && isFireReady && pd::Time::time() > nextFire) {
    nextFire = pd::Time::time() + fireRate;
    if (pd::Animator* a = anim.get()) a->SetBool("Fire", true);
    if (pd::GameObject* fp = firePoint.get()) {
      ++shots_;
      ray = pd::Ray(fp->transform().position(), fp->transform().forward());
      GunRay::Fire(ray.origin, ray.direction, range, hitMask, damage, gameObject()->transform().root()->gameObject(),
                   hitInfo, muzzle.get());
    }
  }
  if (pd::Input::GetButtonUp("Fire1")) {
    CancelInvoke("StartDelay");
    if (pd::Animator* a = anim.get()) a->SetBool("Fire", false);
    if (ShotTracer* m = muzzle.get()) m->Stop();
    isFireReady = false;
    if (pd::AudioSource* s = audioSource.get()) s->loop = false;
    PlayClip(audioSource.get(), endClip, false);
  }
}

const pd::MethodTable& TurretGun::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"StartDelay", &TurretGun::StartDelay}});
  return table;
}

}  // namespace game
