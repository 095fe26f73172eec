#pragma once
// Zooms the main camera's field of view with the pinch (or the mouse wheel, or the zoom keys),
// kept within [Minimum, Maximum] degrees.
#include "platform/core/Component.h"
#include "platform/ui/TouchGestures.h"

namespace game {

class SimpleZoom3D : public pd::Component {
 public:
  float Minimum = 10.f;
  float Maximum = 60.f;

  void LateUpdate() override;

 private:
  pd::TouchGestures gestures_;
};

}  // namespace game
