#pragma once
// Pans the map camera it sits on with the dragging fingers (or the mouse held down), so the ground
// under the finger stays under it; the movement axes pan too, for keys and sticks.
#include "platform/core/Component.h"
#include "platform/ui/TouchGestures.h"

namespace game {

class SimplePan : public pd::Component {
 public:
  float Distance = 10.f;
  // Keys and sticks: screen heights per second at full deflection.
  static constexpr float kAxisSpeed = 0.8f;

  void LateUpdate() override;

 private:
  pd::TouchGestures gestures_;
};

}  // namespace game
