#pragma once
// The aircraft's gun: while "Fire1" is held it fires every `fireRate` seconds from `firePoint`
// along the ray from the camera through the crosshair, with the sound and the muzzle flash.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class ShotTracer;

class PlaneGun : public pd::Component {
 public:
  pd::Ref<pd::AudioSource> audioSource;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::RectTransform> crossHair;
  pd::Ref<ShotTracer> muzzle;
  float fireRate = 0.1f;
  float range = 100.f;
  double nextFire = 0.0;
  pd::RaycastHit hitInfo;
  pd::Ray ray;
  int hitMask = pd::Physics::DefaultRaycastLayers;
  float damage = 10.f;

  int shotsFired() const { return shots_; }

  void Update() override;

 private:
  int shots_ = 0;
};

}  // namespace game
