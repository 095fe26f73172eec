#pragma once
// A rocket launcher (the officer's, the drone's, an armed car's). Fire() — the fire button's
// action — aims by the crosshair unless the aim assist holds a target and sends a pooled rocket
// from `firePoint` along its forward direction. Every second frame the aim assist looks for a
// target ahead of `orgionalFireRotation`, as the machine gun's does.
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

class FireRocket : public pd::Component {
 public:
  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::GameObject> fireRotation;
  pd::Ref<pd::GameObject> orgionalFireRotation;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::AudioSource> shootingAudioSource;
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
  float range = 100.f;
  bool hit = false;
  int frameCout = 2;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> shooter;  // the rockets never strike him (the officer carrying it)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Sends a rocket; the rocket sent, or nullptr without a fire point or hub.
  pd::GameObject* Fire();

  const pd::MethodTable& Methods() const override;

 private:
  void FireByName() { Fire(); }
};

}  // namespace game
