#pragma once
// The machine gun of the drone and the armed cars. Pressing "Fire1" spins it up: the start sound,
// and 1.5 s later ("StartDelay") the gun is ready. Held while ready, it fires every `fireRate`
// seconds along `firePoint` (aimed by the crosshair unless the aim assist holds a target) with the
// looping sound. Releasing it stops the gun with the end sound and cancels a spin-up still under
// way, so a tap shorter than the spin-up never fires. Every second frame the aim assist looks for
// a target ahead of `orgionalFireRotation`.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class ShotTracer;

class FireGun : public pd::Component {
 public:
  static constexpr float kSpinUpSeconds = 1.5f;

  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::GameObject> fireRotation;
  pd::Ref<pd::GameObject> orgionalFireRotation;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::AudioSource> audioSource;
  float aimAssistSize = 2.f;
  pd::Ref<pd::RectTransform> enemyIdicator;
  int ignoreMask = pd::Physics::DefaultRaycastLayers;
  int ignoreMaskForCrossHair = pd::Physics::DefaultRaycastLayers;
  float hitTreshold = 1.f;
  bool isAimAssistFire = false;
  pd::Ref<pd::RectTransform> crossHair;
  bool isDroneFire = true;
  pd::Ref<pd::GameObject> tempRocket;
  pd::Vector3 direction;
  pd::RaycastHit hitInfo;
  pd::Ray ray;
  pd::Vector3 dir;
  pd::Vector3 ePos;
  float angleToPlayer = 0.f;
  pd::Ref<ShotTracer> muzzle;
  float fireRate = 0.1f;
  float range = 100.f;
  double nextFire = 0.0;
  pd::ClipRef startClip, loopShooting, endClip;
  bool isFireReady = false;
  bool hit = false;
  int frameCout = 2;
  float damage = 10.f;  // each bullet

  int shotsFired() const { return shots_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StartDelay();

  const pd::MethodTable& Methods() const override;

 private:
  void Play(const pd::ClipRef& clip, bool loop);
  void Shoot();
  int shots_ = 0;
};

}  // namespace game
