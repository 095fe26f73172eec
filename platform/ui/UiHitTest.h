#pragma once
// Whether a screen point (pixels, lower-left origin) is over a UI element that takes presses: an
// active picture that is a raycast target, a button, slider, toggle or joystick, on a running
// canvas, not under a CanvasGroup that lets presses through. World taps test this first so that a
// press on the joystick or a button is not also a tap in the world.
#include "platform/core/Math.h"

namespace pd {

class Engine;
class GameObject;

namespace UiHitTest {
bool IsPointerOverUi(Engine& engine, Vector2 screen);
// The element that takes presses drawn on top at the screen point: the highest sorting order's
// canvas first, and within a canvas the last drawn (later siblings over earlier ones, children over
// their parent). nullptr when the point is over none.
GameObject* TopmostAt(Engine& engine, Vector2 screen);
// The middle of a UI object's rectangle in screen pixels (lower-left origin); false when it is not
// under a running canvas.
bool ScreenCenter(const GameObject& go, Vector2& out);
}  // namespace UiHitTest

}  // namespace pd
