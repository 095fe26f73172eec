#pragma once
// A view into the scene. Screen points are in pixels of the application's screen (lower-left
// origin), z being the distance in front of the camera along its view direction (negative behind).
// Viewport points are 0..1 across the camera's rect. fieldOfView is the vertical angle in degrees.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

namespace pd {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units
  Rect rect{0, 0, 1, 1};         // normalised viewport on the screen
  int cullingMask = ~0;
  float depth = 0;               // drawing order among cameras
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  // The first running camera tagged "MainCamera", in creation order; nullptr when none.
  static Camera* main();
  static void allCameras(std::vector<Camera*>& out);

  Rect pixelRect() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
};

}  // namespace pd
