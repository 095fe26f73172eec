#pragma once
// The two ways a gun picks its aim. Aim assist: a sphere cast along a marker's forward direction
// finds a target; one less than 30° off that direction turns the fire point at it (raised by the
// aim height) and puts the on-screen enemy marker on it. Crosshair: a ray from the camera through
// the crosshair finds the aim point (the first thing hit within 500, else the point 500 along),
// and the fire point is turned to look from its own position towards it.
#include "platform/core/Math.h"

namespace pd {
class Camera;
class GameObject;
class Collider;
class RectTransform;
class Transform;
}  // namespace pd

namespace game {

class WeaponAim {
 public:
  static constexpr float kMaxAssistAngle = 30.f;
  static constexpr float kCrosshairReach = 500.f;

  enum class Assist { Nothing, TooFarOff, Aimed };

  // Casts from `from` along its forward direction; `target` is the collider hit, or nullptr.
  static pd::Collider* Cast(const pd::Transform& from, float radius, float range, int mask);
  // The aim assist on `hit` (nullptr: nothing found, the marker hides). A target 30° or more off
  // leaves the fire point and the marker as they were.
  static Assist AssistOn(pd::Collider* hit, const pd::Transform& from, pd::Transform* firePoint, float heightOffset,
                         pd::Camera* cam, pd::RectTransform* indicator);
  // `self` (the shooter, with everything on him) is looked through: a camera behind a helicopter
  // would otherwise aim its guns at its own tail.
  static void CrosshairAim(pd::Camera* cam, pd::RectTransform* crossHair, int mask, const pd::Vector3& origin,
                           pd::Transform* firePoint, const pd::GameObject* self = nullptr);
  // Puts the marker over `world` on the screen (hidden when behind the camera).
  static void ShowIndicator(pd::RectTransform* indicator, pd::Camera* cam, const pd::Vector3& world);
  static void HideIndicator(pd::RectTransform* indicator);
};

}  // namespace game
