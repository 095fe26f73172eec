#pragma once
// On the large map: a tap (a press that moved no more than 5 px) on a place more than 30 m from the
// officer puts the destination marker there; a tap closer than that takes it away. A drag pans and
// places nothing, and neither does a press that began on a button. While the map is shown the HUD's
// destination icon is hidden; when it closes the icon comes back if a destination is set.
#include "navigation/GuideScreenIndicator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/TouchGestures.h"

namespace game {

class GuidanceIcon : public pd::Component {
 public:
  static constexpr float kDragPixels = 5.f;
  static constexpr float kMinMetres = 30.f;

  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> indicator;
  pd::Ref<pd::GameObject> LocationIcon;
  pd::Vector2 mouseDownPos;
  bool isDragging = false;
  pd::Ref<GuideScreenIndicator> _guideScreenIndicator;

  // A tap at a screen point, as the finger makes it. Scripts tap a world place with TapWorld.
  void Tap(pd::Vector2 screen);
  void TapWorld(float x, float z);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const pd::MethodTable& Methods() const override;

 private:
  pd::TouchGestures gestures_;
  bool pressOnUi_ = false;
};

}  // namespace game
