#pragma once
// Zooms an orthographic map camera with the pinch (or the mouse wheel, or the zoom keys): its size
// is divided by the pinch scale and kept within [Minimum, Maximum].
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/TouchGestures.h"

namespace game {

class SimpleZoom2D : public pd::Component {
 public:
  float Minimum = 10.f;
  float Maximum = 60.f;
  pd::Ref<pd::Camera> cam;

  // Zoom factor per second while a zoom key is held.
  static constexpr float kKeyRate = 2.f;
  // The pinch scale of this frame: fingers or wheel, else the zoom keys; 0 when none.
  static float FramePinch(const pd::TouchGestures& g);

  void LateUpdate() override;

 private:
  pd::TouchGestures gestures_;
};

}  // namespace game
