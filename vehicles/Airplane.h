#pragma once
// The plane's stick as the officer moves it. Moving the mouse pushes a small virtual stick: across
// by "Mouse X" × frame time × `leftRightSmoothness`, up and down by "Mouse Y" × frame time ×
// `upDownSmoothness`; it springs back to the middle (`relaxRate` of its deflection per second) and
// goes no further than `maxCursorRange` either way. Full deflection is a full control input: the
// stick's y pitches the plane (forward pushes the nose down; `invertY` turns it round) on top of
// "Vertical", its x yaws it, "Horizontal" rolls it. The plane's controller flies it.
//
// Enabled while the officer flies the plane. The plane camera then follows the plane's own up (it
// banks with the turns); disabled, it keeps level again, as on the ground.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class AeroplaneController;
}

namespace game {

class Airplane : public pd::Component {
 public:
  float leftRightSmoothness = 0.3f;
  float upDownSmoothness = 0.1f;
  float maxCursorRange = 0.03f;
  float relaxRate = 3.f;
  bool invertY = false;

  float x = 0.f, y = 0.f;  // the stick, each within ±maxCursorRange

  // The control inputs of the last frame, -1..1.
  float pitchInput() const { return pitch_; }
  float yawInput() const { return yaw_; }
  float rollInput() const { return roll_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetCameraOnSurface(bool onSurface);
  pd::Ref<pd::AeroplaneController> plane_;
  float pitch_ = 0.f, yaw_ = 0.f, roll_ = 0.f;
};

}  // namespace game
