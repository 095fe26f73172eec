/*
 * Moves the camera against the drag by the world distance between the finger's last and current
 * points. Axis input is turned into an equivalent drag first, so both go through the same
 * projection.
 */
#include "navigation/SimplePan.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace game {

void SimplePan::LateUpdate() {
  auto* cam = GetComponent<pd::Camera>();
  if (!cam) return;
  gestures_.Read();
  pd::Vector2 drag = gestures_.Drag();
  pd::Vector2 at = gestures_.Primary().position;
  // The axes move the view as a finger dragging the other way would.
  pd::Vector2 axes{pd::Input::GetAxis("Horizontal"), pd::Input::GetAxis("Vertical")};
  // The axes have no finger position, so the screen centre stands in. Full deflection on a 1000
  // pixel high view for 0.02 s gives 0.8 × 1000 × 0.02 = 16 pixels.
  if (axes.sqrMagnitude() > 0.f) {
    float h = cam->pixelRect().height;
    at = {cam->pixelRect().width * 0.5f, h * 0.5f};
    drag -= axes * (kAxisSpeed * h * pd::Time::unscaledDeltaTime());
  }
  if (drag.sqrMagnitude() <= 0.f) return;
  pd::Vector3 now = cam->ScreenToWorldPoint({at.x, at.y, Distance});
  pd::Vector3 before = cam->ScreenToWorldPoint({at.x - drag.x, at.y - drag.y, Distance});
  transform()->SetPosition(transform()->position() - (now - before));
}

}  // namespace game
