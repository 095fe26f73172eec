#pragma once
// Where a screen indicator sits: over its target when the target is in view, else on the screen's
// border in the target's direction. Positions are screen pixels with a lower-left origin and z the
// depth in front of the camera; the usable screen is `width` × `height` (the HUD's top band already
// taken off the height).
//
// The border placement divides by the slope of the direction and relies on IEEE infinities for a
// straight-up or straight-sideways direction (x = y / cotangent with a zero cotangent), so this code
// must not be built with fast-math.
#include <limits>

#include "platform/core/Math.h"

namespace pd {
class Camera;
class RectTransform;
class Text;
}  // namespace pd

#if defined(__FAST_MATH__)
#error "the screen border placement needs IEEE infinities: build without -ffast-math"
#endif
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::has_infinity);

namespace game {

struct ScreenBorder {
  // In view: in front of the camera and strictly inside the usable screen.
  static bool IsOnScreen(const pd::Vector3& screen, float width, float height) {
    return screen.z > 0.f && screen.x > 0.f && screen.x < width && screen.y > 0.f && screen.y < height;
  }
  // The point on the border, inset by `border` × half the smaller side (border clamped to 0..1). A
  // point behind the camera is mirrored through the centre first.
  static pd::Vector2 Place(const pd::Vector3& screen, float width, float height, float border);

  // One frame of an indicator: where its icon goes (screen pixels), whether the target is in view
  // and the horizontal distance from the player to the target.
  struct Reading {
    pd::Vector3 screenPos;
    pd::Vector2 iconPos;
    float distance = 0.f;
    bool onScreen = false;
  };
  static Reading Read(const pd::Camera& cam, const pd::Vector3& target, const pd::Vector3& player, float width,
                      float height, float border);
  // Moves a HUD icon so its pivot sits on the given screen point.
  static void MoveIcon(pd::RectTransform& icon, const pd::Vector2& screen);
  // "42m": the distance truncated to whole metres. Written in place (no allocation for short texts).
  static void WriteDistance(pd::Text& text, float distance);
};

}  // namespace game
