/*
 * Places the camera on each LateUpdate: input turns yaw and pitch, Desired turns those angles into
 * a point around the character and shortens the way there at an obstacle, and the rig eases to
 * that point while its rotation is set at once. SnapToTarget uses the same point without easing.
 * With no character set, the rig stays where it is.
 */
#include "platform/character/CameraController.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace pd {

void CameraController::SetYawPitch(float yawDegrees, float pitchDegrees) {
  yaw_ = yawDegrees;
  pitch_ = Mathf::Clamp(pitchDegrees, minPitch, maxPitch);
}

void CameraController::Start() {
  if (GameObject* c = character.get()) yaw_ = c->transform().eulerAngles().y;
  SnapToTarget();
}

Vector3 CameraController::Desired(Vector3& anchor) const {
  GameObject* c = character.get();
  anchor = c->transform().position() + Vector3::up() * anchorHeight;
  Quaternion rot = Quaternion::Euler(pitch_, yaw_, 0.f);
  Vector3 offset = isSniperActive ? sniperOffset : (isAiming_ ? aimOffset : anchorOffset);
  Vector3 want = anchor + rot * offset;
  // Not below the floor: otherwise the wall test below meets the ground and pulls the camera in
  // to lie on it at his heels.
  want.y = std::max(want.y, c->transform().position().y + minHeight);
  // Keep the camera on this side of walls.
  Vector3 d = want - anchor;
  float len = d.magnitude();
  if (len > 1e-3f) {
    std::array<RaycastHit, 8> hits;
    int n = Physics::RaycastNonAlloc(anchor, d / len, hits, len, obstacleLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
      const RaycastHit& h = hits[static_cast<size_t>(i)];
      if (!h.collider) continue;
      // Walking up the parents makes colliders on his child objects count as his own, so they
      // don't pull the camera in.
      bool own = false;
      for (Transform* t = &h.collider->gameObject()->transform(); t; t = t->parent())
        if (t == &c->transform()) own = true;
      if (own) continue;
      // Stops collisionRadius short of the obstacle but never behind the anchor: a hit at 3 m puts
      // the camera 2.8 m out, one at 0.1 m puts it on the anchor.
      want = anchor + d / len * std::max(0.f, h.distance - collisionRadius);
      break;
    }
  }
  return want;
}

void CameraController::SnapToTarget() {
  if (!character) return;
  Vector3 anchor;
  Vector3 at = Desired(anchor);
  Transform& t = gameObject()->transform();
  t.SetPosition(at);
  Vector3 look = anchor - at;
  if (look.sqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::Euler(pitch_, yaw_, 0.f));
}

void CameraController::LateUpdate() {
  if (!character) return;
  isAiming_ = Input::GetButton("Aim");
  yaw_ += Input::GetAxis("Mouse X") * lookSensitivity.x;
  pitch_ = Mathf::Clamp(pitch_ - Input::GetAxis("Mouse Y") * lookSensitivity.y, minPitch, maxPitch);
  yaw_ = Mathf::Repeat(yaw_, 360.f);
  Vector3 anchor;
  Vector3 want = Desired(anchor);
  Transform& t = gameObject()->transform();
  // Exponential easing keeps the catch-up rate independent of frame length: at sharpness 12 and a
  // 1/60 s frame, k is 1 - e^-0.2, about 0.18 of the remaining gap.
  float k = 1.f - std::exp(-followSharpness * Time::deltaTime());
  t.SetPosition(Vector3::LerpUnclamped(t.position(), want, k));
  t.SetRotation(Quaternion::Euler(pitch_, yaw_, 0.f));
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = currentFieldOfView();
}

const MethodTable& CameraController::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"SnapToTarget", &CameraController::SnapToTarget},
      {"SetSensitivity", &CameraController::SetSensitivity},
  });
  return table;
}

}  // namespace pd
