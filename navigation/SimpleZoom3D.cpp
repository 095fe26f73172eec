/*
 * Divides the main camera's field of view by the pinch scale from SimpleZoom2D's FramePinch, so 60
 * degrees at a pinch of 1.5 becomes 40.
 */
#include "navigation/SimpleZoom3D.h"

#include "navigation/SimpleZoom2D.h"
#include "platform/render/Camera.h"

namespace game {

void SimpleZoom3D::LateUpdate() {
  gestures_.Read();
  float pinch = SimpleZoom2D::FramePinch(gestures_);
  pd::Camera* c = pd::Camera::main();
  if (!c || pinch <= 0.f) return;
  c->fieldOfView = pd::Mathf::Clamp(c->fieldOfView / pinch, Minimum, Maximum);
}

}  // namespace game
