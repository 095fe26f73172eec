#pragma once
// Finger gestures read from this frame's input: the primary pointer (the first touch, or the mouse
// with the "Click" button when no finger is down), the drag of the fingers and the pinch. The mouse
// drags with the button held and pinches with its wheel ("Mouse ScrollWheel").
#include "platform/core/Math.h"

namespace pd {

struct PointerState {
  Vector2 position;  // screen pixels, lower-left origin
  bool down = false;      // held this frame
  bool began = false;     // pressed this frame
  bool ended = false;     // released this frame
  bool moved = false;     // moved while held
};

class TouchGestures {
 public:
  static constexpr const char* kClickButton = "Click";
  static constexpr const char* kWheelAxis = "Mouse ScrollWheel";
  // One wheel notch zooms by this factor.
  static constexpr float kWheelStep = 0.1f;

  // What the last Read found for the primary pointer.
  const PointerState& Primary() const { return primary_; }
  // Screen movement of the dragging fingers this frame (their mean), or of the mouse held down.
  Vector2 Drag() const { return drag_; }
  // This frame's ratio of finger spread to last frame's (1: no pinch; 0 when there is none at all).
  float Pinch() const { return pinch_; }
  // Reads this frame's input; call once per frame (it keeps the mouse position between frames).
  void Read();

 private:
  PointerState primary_;
  Vector2 drag_;
  float pinch_ = 0.f;
  Vector2 lastMouse_;
  bool mouseHeld_ = false;
};

}  // namespace pd
