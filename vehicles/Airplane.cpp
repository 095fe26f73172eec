/*
 * Blends a mouse-driven virtual stick with the axes once a frame and hands the result to the
 * plane's controller. Disabling centres the stick and releases the controller's inputs, so no old
 * deflection lingers.
 */
#include "vehicles/Airplane.h"

#include <algorithm>

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

void Airplane::Awake() { plane_ = GetComponent<pd::AeroplaneController>(); }

void Airplane::OnEnable() { SetCameraOnSurface(false); }

void Airplane::OnDisable() {
  x = y = 0.f;
  pitch_ = yaw_ = roll_ = 0.f;
  if (pd::AeroplaneController* p = plane_.get()) p->ReleaseInputs();
  SetCameraOnSurface(true);
}

void Airplane::SetCameraOnSurface(bool onSurface) {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::JetCamera* cam = hub->planeCamera.get()) cam->onSurface = onSurface;
}

void Airplane::LateUpdate() {
  const pd::InputState& in = engine().input();
  const float dt = pd::Time::deltaTime();
  // The floor keeps the divisions below finite and the clamp bounds in order when maxCursorRange
  // is zero or negative.
  const float range = std::max(maxCursorRange, 1e-4f);
  x += in.GetAxis("Mouse X") * dt * leftRightSmoothness;
  y += in.GetAxis("Mouse Y") * dt * upDownSmoothness;
  // At a rate of 3 a frame of 0.02 s takes off 6% of the deflection. Capped at 1, a frame longer
  // than a third of a second centres the stick instead of throwing it to the other side.
  const float relax = std::min(1.f, relaxRate * dt);
  x = std::clamp(x - x * relax, -range, range);
  y = std::clamp(y - y * relax, -range, range);

  pitch_ = std::clamp(in.GetAxis("Vertical") + (invertY ? -y : y) / range, -1.f, 1.f);
  yaw_ = x / range;
  roll_ = in.GetAxis("Horizontal");
  if (pd::AeroplaneController* p = plane_.get()) p->SetControls(pitch_, roll_, yaw_);
}

}  // namespace game
