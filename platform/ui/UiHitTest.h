#pragma once
// Whether a screen point (pixels, lower-left origin) is over a UI element that takes presses: an
// active picture that is a raycast target, a button, slider, toggle or joystick, on a running
// canvas, not under a CanvasGroup that lets presses through. World taps test this first so that a
// press on the joystick or a button is not also a tap in the world.
#include "platform/core/Math.h"

namespace pd {

class Engine;

namespace UiHitTest {
bool IsPointerOverUi(Engine& engine, Vector2 screen);
}  // namespace UiHitTest

}  // namespace pd
