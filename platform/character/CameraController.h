#pragma once
// The on-foot camera rig: orbits the character, looking at a point above the feet, offset by
// `anchorOffset` in the rig's own frame (x right, y up, z forward; a negative z sits behind). The
// "Mouse X" and "Mouse Y" axes turn it, scaled by `lookSensitivity` (x for yaw, y for pitch). It
// pulls in when a wall stands between the character and the camera. While the "Aim" button is held
// it closes in over the right shoulder with a narrower view (the gun shoots where it looks); while
// `isSniperActive` it looks over the shoulder with the sniper's narrow field of view.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class CameraController : public Component {
 public:
  Ref<GameObject> character;
  // Far enough back and low enough that the whole officer, cap to shoes, stays in the lower half.
  Vector3 anchorOffset{0.f, 0.6f, -5.5f};
  float anchorHeight = 1.4f;              // the point looked at, above the character's origin
  Vector2 lookSensitivity{3.5f, 3.5f};
  float minPitch = -40.f;
  float maxPitch = 70.f;
  bool isSniperActive = false;
  Vector3 sniperOffset{0.45f, 0.1f, -0.6f};
  Vector3 aimOffset{0.6f, 0.25f, -2.2f};
  float aimFieldOfView = 45.f;
  float fieldOfView = 60.f;
  float sniperFieldOfView = 20.f;
  float followSharpness = 12.f;           // how quickly the rig catches up, per second
  float collisionRadius = 0.2f;
  // Looking up swings the rig down behind the character; it stops this far above his feet (it
  // would go under the ground there) and looks up from where it stops.
  float minHeight = 0.6f;
  int obstacleLayers = ~(1 << 2);

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // The field of view the camera uses now (narrow while the sniper rifle is up).
  float currentFieldOfView() const {
    return isSniperActive ? sniperFieldOfView : (isAiming_ ? aimFieldOfView : fieldOfView);
  }
  bool isAiming() const { return isAiming_; }
  void SetYawPitch(float yawDegrees, float pitchDegrees);
  // Puts the rig where it belongs at once (after a teleport or a cut-scene).
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;
  const MethodTable& Methods() const override;

 private:
  Vector3 Desired(Vector3& anchor) const;
  void SetSensitivity(float x, float y) { lookSensitivity = {x, y}; }
  float yaw_ = 0.f;
  float pitch_ = 10.f;
  bool isAiming_ = false;
};

}  // namespace pd
