/*
 * Divides the camera's size by one frame's pinch scale, which FramePinch, shared with the 3D zoom,
 * takes from the gestures or else from the keys.
 */
#include "navigation/SimpleZoom2D.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace game {

float SimpleZoom2D::FramePinch(const pd::TouchGestures& g) {
  if (g.Pinch() > 0.f) return g.Pinch();
  float keys = (pd::Input::GetButton("ZoomIn") ? 1.f : 0.f) - (pd::Input::GetButton("ZoomOut") ? 1.f : 0.f);
  if (keys == 0.f) return 0.f;
  // An exponent in time makes the zoom independent of frame rate: half a second of ZoomIn
  // multiplies to about 1.41 however many frames it spans.
  return std::pow(kKeyRate, keys * pd::Time::unscaledDeltaTime());
}

void SimpleZoom2D::LateUpdate() {
  gestures_.Read();
  float pinch = FramePinch(gestures_);
  pd::Camera* c = cam.get();
  if (!c || pinch <= 0.f) return;
  c->orthographicSize = pd::Mathf::Clamp(c->orthographicSize / pinch, Minimum, Maximum);
}

}  // namespace game
