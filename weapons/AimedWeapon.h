#pragma once
// What the machine gun and the rocket launcher share: the fire point and the rotations that aim
// it, the camera and crosshair a shot is aimed by, and the aim assist that every `frameCout`
// frames looks for a target ahead of `orgionalFireRotation` and, holding one, turns the fire
// point to it and shows the enemy indicator. Unset references are taken from the hub.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class AimedWeapon : public pd::Component {
 public:
  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::GameObject> fireRotation;
  pd::Ref<pd::GameObject> orgionalFireRotation;
  pd::Ref<pd::Camera> cam;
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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The camera, the rotation markers, the indicator and the crosshair the scene left unset.
  void TakeFromHub();
  // The aim assist's look for a target, on every `frameCout`-th frame.
  void StepAimAssist();
  // Without an aim-assist target, turns `fp` to where the crosshair points.
  void AimByCrosshair(pd::GameObject& fp) const;
};

}  // namespace game
