/*
 * Turns raw touches or the mouse into one pointer, a drag and a pinch ratio. Read clears last
 * frame's results first, then takes the touch branch if a finger is down and otherwise the mouse
 * branch, so the two never mix within a frame.
 */
#include "platform/ui/TouchGestures.h"

#include <algorithm>

#include "platform/core/Input.h"

namespace pd {

void TouchGestures::Read() {
  primary_ = {};
  drag_ = {};
  pinch_ = 0.f;
  int n = Input::touchCount();
  if (n > 0) {
    Touch t = Input::GetTouch(0);
    primary_.position = t.position;
    primary_.began = t.phase == TouchPhase::Began;
    primary_.ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    primary_.down = !primary_.ended;
    primary_.moved = t.phase == TouchPhase::Moved;
    Vector2 sum;
    int moving = 0;
    for (int i = 0; i < n; ++i) {
      Touch f = Input::GetTouch(i);
      if (f.phase == TouchPhase::Moved) {
        sum += f.deltaPosition;
        ++moving;
      }
    }
    // Averages only the fingers that moved, so a resting finger does not slow the drag.
    if (moving > 0) drag_ = sum / static_cast<float>(moving);
    if (n >= 2) {
      Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
      float now = Vector2::Distance(a.position, b.position);
      float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
      // Fingers 200 pixels apart last frame and 220 now give 1.1. The guard avoids dividing by a
      // spread of almost zero.
      pinch_ = before > 1e-3f ? now / before : 0.f;
      drag_ = {};  // two fingers pinch; they do not also pan
    }
    // Forgets the mouse hold, so that the first mouse frame after a touch cannot produce a drag
    // from an outdated lastMouse_.
    mouseHeld_ = false;
    return;
  }
  Vector2 mouse = Input::mousePosition();
  primary_.position = mouse;
  primary_.began = Input::GetButtonDown(kClickButton);
  primary_.ended = Input::GetButtonUp(kClickButton);
  primary_.down = Input::GetButton(kClickButton);
  if (primary_.down && mouseHeld_ && !primary_.began) {
    drag_ = mouse - lastMouse_;
    primary_.moved = drag_.sqrMagnitude() > 0.f;
  }
  mouseHeld_ = primary_.down;
  lastMouse_ = mouse;
  float wheel = Input::GetAxis(kWheelAxis);
  // A wheel value of 1 gives 1.1 and -1 gives 0.9; the floor keeps a strong backward scroll from
  // reaching zero or a negative ratio.
  if (wheel != 0.f) pinch_ = std::max(0.1f, 1.f + wheel * kWheelStep);
}

}  // namespace pd
