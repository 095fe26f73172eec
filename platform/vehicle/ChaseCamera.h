#pragma once
// The vehicle cameras. Each moves its own object after the frame's updates, following its target:
//  - CarCamera: behind and above `playerCar` (cars and boats), swinging round with the car's
//    heading and widening its view with speed;
//  - BikeCamera: the same behind its `target` bike, lower and closer, rolling a little with it;
//  - FlyingCamera: the drone-style camera of helicopters and jet packs: orbits `target`, turned by
//    "Mouse X" / "Mouse Y", keeping height above it;
//  - JetCamera: behind the aeroplane `target` along its nose, rolling with it; `onSurface` is set
//    while the plane is on the ground (a steadier, level view).
// All of them pull in in front of walls between the target and the camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class ChaseCamera : public Component {
 public:
  float distance = 6.5f;
  float height = 2.3f;
  float lookHeight = 1.f;
  float followSharpness = 6.f;     // per second
  float rotationSharpness = 4.f;   // per second
  float fieldOfView = 60.f;        // now
  float baseFieldOfView = 60.f;
  float maxFieldOfView = 75.f;
  int obstacleLayers = ~(1 << 2);

  // Puts the camera where it belongs at once.
  void SnapToTarget();
  void Start() override { SnapToTarget(); }
  void LateUpdate() override;

 protected:
  virtual GameObject* Followed() const = 0;
  // Where the camera wants to be and what it looks at.
  virtual void Desired(Vector3& position, Vector3& lookAt, Vector3& up) = 0;
  Vector3 Unblocked(const Vector3& from, const Vector3& to) const;
  Vector3 smoothedForward_ = Vector3::forward();
  bool snapped_ = false;
};

class CarCamera : public ChaseCamera {
 public:
  Ref<GameObject> playerCar;
  void SetTarget(GameObject* car);

 protected:
  GameObject* Followed() const override { return playerCar.get(); }
  void Desired(Vector3& position, Vector3& lookAt, Vector3& up) override;
};

class BikeCamera : public ChaseCamera {
 public:
  Ref<GameObject> target;
  float rollShare = 0.3f;
  BikeCamera() {
    distance = 4.5f;
    height = 1.7f;
    lookHeight = 0.9f;
  }

 protected:
  GameObject* Followed() const override { return target.get(); }
  void Desired(Vector3& position, Vector3& lookAt, Vector3& up) override;
};

class FlyingCamera : public ChaseCamera {
 public:
  Ref<GameObject> target;
  Vector2 lookSensitivity{3.f, 2.f};
  float minPitch = -20.f;
  float maxPitch = 60.f;
  FlyingCamera() {
    distance = 12.f;
    height = 4.f;
  }
  float yaw() const { return yaw_; }
  // Back to behind the target, level.
  void ResetView();

 protected:
  GameObject* Followed() const override { return target.get(); }
  void Desired(Vector3& position, Vector3& lookAt, Vector3& up) override;

 private:
  float yaw_ = 0.f;
  float pitch_ = 15.f;
};

class JetCamera : public ChaseCamera {
 public:
  Ref<GameObject> target;
  bool onSurface = true;
  JetCamera() {
    distance = 16.f;
    height = 4.f;
    followSharpness = 10.f;
  }

 protected:
  GameObject* Followed() const override { return target.get(); }
  void Desired(Vector3& position, Vector3& lookAt, Vector3& up) override;
};

}  // namespace pd
