#pragma once
// The tank's cannon. Each frame a sphere cast ahead of `orgionalFireRotation` looks for a traffic
// car, a pedestrian or an enemy; one less than 30° off turns `fireRotation` to it (aimed 4 m up)
// and marks it on the screen; with none the cannon looks straight ahead again. Fire() sends a
// pooled rocket from `firePoint` along `fireRotation`.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class FireTankRocket : public pd::Component {
 public:
  static constexpr float kAimHeight = 4.f;

  pd::Ref<pd::GameObject> firePoint;
  pd::Ref<pd::GameObject> fireRotation;
  pd::Ref<pd::GameObject> orgionalFireRotation;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::AudioSource> shootingAudioSource;
  float aimAssistSize = 2.f;
  pd::Ref<pd::RectTransform> enemyIdicator;
  float range = 100.f;
  int ignoreMask = pd::Physics::DefaultRaycastLayers;

  void Awake() override;
  void Update() override;
  pd::GameObject* Fire();

  const pd::MethodTable& Methods() const override;

 private:
  void FireByName() { Fire(); }
};

}  // namespace game
