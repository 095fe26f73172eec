#pragma once
// The sniper rifle in the officer's hands: while it is up the on-foot camera looks through the
// scope (the camera controller's `isSniperActive`), and the rifle's own model hides whenever the
// view is zoomed in below a field of view of 25 (it would fill the scope).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace pd {
class CameraController;
class ShapeRenderer;
}  // namespace pd

namespace game {

class MSniperRifle : public pd::Component {
 public:
  static constexpr float kHideBelowFieldOfView = 25.f;

  pd::Ref<pd::CameraController> cameraController;
  pd::Ref<pd::Camera> cam;
  pd::Ref<pd::GameObject> sniperRenderer;  // the rifle's model
  bool isRenderOff = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
