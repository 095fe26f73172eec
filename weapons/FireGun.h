#pragma once
// The machine gun of the drone and the armed cars. Pressing "Fire1" spins it up: the start sound,
// and 1.5 s later ("StartDelay") the gun is ready. Held while ready, it fires every `fireRate`
// seconds along `firePoint` (aimed by the crosshair unless the aim assist holds a target) with the
// looping sound. Releasing it stops the gun with the end sound and cancels a spin-up still under
// way, so a tap shorter than the spin-up never fires. Every second frame the aim assist looks for
// a target ahead of `orgionalFireRotation`.
#include "platform/audio/Audio.h"
#include "weapons/AimedWeapon.h"

namespace game {

class ShotTracer;

class FireGun : public AimedWeapon {
 public:
  static constexpr float kSpinUpSeconds = 1.5f;

  pd::Ref<pd::AudioSource> audioSource;
  pd::Ref<ShotTracer> muzzle;
  float fireRate = 0.1f;
  double nextFire = 0.0;
  pd::ClipRef startClip, loopShooting, endClip;
  bool isFireReady = false;
  float damage = 10.f;  // each bullet

  int shotsFired() const { return shots_; }

  void OnDisable() override;
  void Update() override;

  void StartDelay();

  const pd::MethodTable& Methods() const override;

 private:
  void Shoot();
  int shots_ = 0;
};

}  // namespace game
