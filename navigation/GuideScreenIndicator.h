#pragma once
// The HUD icon of the destination the player placed on the large map. It is reused: shown when the
// map closes with a destination set, hidden (with the world marker) once the player is within 30 m.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class GuideScreenIndicator : public pd::Component {
 public:
  static constexpr float kArrivedMetres = 30.f;

  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> target;
  pd::Ref<pd::GameObject> player;
  pd::Ref<pd::Text> distanceText;
  float indicatorOffscreenBorder = 0.075f;
  pd::Ref<pd::RectTransform> indicator;
  float screenWidth = 0.f;
  float screenHeight = 0.f;
  bool _isElementOnScreen = false;
  float _distance = 0.f;
  pd::Vector3 _screenPos;
  pd::Ref<pd::GameObject> LocationIcon;

  void SetValues(pd::GameObject* t);
  void OnCameraChangedDone();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
