#pragma once
// A HUD icon that marks a target for the player: over the target while it is in view, on the
// screen's border pointing the way when it is not, with the horizontal distance ("42m") under it.
// Made by the hub (InitScreenIndicator) from its template under the player controls; it removes
// itself when its target is gone (at once) or inactive (seen every 30th frame).
#include <string>

#include "core/HubContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class ScreenIndicator : public pd::Component, public IScreenIndicator {
 public:
  // The HUD's top band that an indicator never covers.
  static constexpr float kTopBand = 100.f;
  static constexpr int kTextEvery = 30;

  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> target;
  pd::Ref<pd::GameObject> player;
  pd::Ref<pd::Text> distanceText;
  pd::Color onScreenColor = pd::Color::white();
  pd::Color offScreenColor = pd::Color::white();
  float indicatorOffscreenBorder = 0.075f;
  pd::Ref<pd::RectTransform> indicator;
  pd::Ref<pd::Image> IndicatorImage;
  float screenWidth = 0.f;
  float screenHeight = 0.f;
  std::string enemySprite;
  bool _isElementOnScreen = false;
  float _distance = 0.f;
  pd::Vector3 _screenPos;
  bool onScreenColorChanged = false;
  bool offScreenColorChanged = false;

  void SetValues(pd::Camera* camera, pd::GameObject* t);
  void SetValues(pd::Camera* camera, pd::GameObject* t, const std::string& sprite) override;
  void OnCameraChangedDone();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
