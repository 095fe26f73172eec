#pragma once
// A mounted turret gun. "Mouse X" and "Mouse Y" turn the barrel (pitch held between the two
// limits of `clampValue`). "Fire1" spins it up as the machine gun does; held while ready it fires
// every `fireRate` with the muzzle flash; released it stops, cancels a spin-up under way and plays
// the end sound.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace pd {
class Animator;
}

namespace game {

class ShotTracer;

class TurretGun : public pd::Component {
 public:
  static constexpr float kSpinUpSeconds = 1.5f;

  pd::Ref<pd::GameObject> barrel;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::RectTransform> crossHair;
  float sensitivity = 5.f;
  pd::Vector2 clampValue{60.f, -10.f};  // upper and lower pitch limits, degrees
  float mouseX = 0.f, mouseY = 0.f;
  pd::Ref<ShotTracer> muzzle;
  float fireRate = 0.1f;
  float range = 100.f;
  double nextFire = 0.0;
  pd::Ref<pd::AudioSource> audioSource;
  pd::ClipRef startClip, loopShooting, endClip;
  bool isFireReady = false;
  pd::RaycastHit hitInfo;
  pd::Ray ray;
  pd::Ref<pd::Animator> anim;
  float damage = 10.f;
  int hitMask = pd::Physics::DefaultRaycastLayers;

  int shotsFired() const { return shots_; }

  void Update() override;
  void StartDelay();

  const pd::MethodTable& Methods() const override;

 private:
  int shots_ = 0;
};

}  // namespace game
