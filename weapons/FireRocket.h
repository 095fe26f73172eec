#pragma once
// A rocket launcher (the officer's, the drone's, an armed car's). Fire() — the fire button's
// action — aims by the crosshair unless the aim assist holds a target and sends a pooled rocket
// from `firePoint` along its forward direction. Every second frame the aim assist looks for a
// target ahead of `orgionalFireRotation`, as the machine gun's does.
#include "platform/audio/Audio.h"
#include "weapons/AimedWeapon.h"

namespace pd {
class Animator;
}

namespace game {

class FireRocket : public AimedWeapon {
 public:
  pd::Ref<pd::AudioSource> shootingAudioSource;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> shooter;  // the rockets never strike him (the officer carrying it)

  void Update() override;
  // Sends a rocket; the rocket sent, or nullptr without a fire point or hub.
  pd::GameObject* Fire();

  const pd::MethodTable& Methods() const override;

 private:
  void FireByName() { Fire(); }
};

}  // namespace game
