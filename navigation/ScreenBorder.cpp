/*
 * Turns a target's world position into an indicator's place on the HUD. Read projects the target
 * and measures the ground distance, and leaves the icon on the target in view or sends it through
 * Place to the border. MoveIcon then converts that pixel position to canvas units, and
 * WriteDistance prints the number. Nothing is kept between calls.
 */
#include "navigation/ScreenBorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

pd::Vector2 ScreenBorder::Place(const pd::Vector3& screen, float width, float height, float border) {
  pd::Vector2 c{width * 0.5f, height * 0.5f};
  pd::Vector2 p{screen.x, screen.y};
  if (screen.z < 0.f) p = {width - screen.x, height - screen.y};
  pd::Vector2 v = p - c;
  float angle = std::atan2(v.y, v.x) - pd::Mathf::PI * 0.5f;
  float cos = std::cos(angle);
  float sin = -std::sin(angle);
  // The quarter turn taken off the angle makes cos the sine of the true direction and sin its
  // cosine, so this quotient is the slope y/x from the centre.
  float cotangent = cos / sin;
  float offset = std::min(c.x, c.y) * pd::Mathf::Clamp01(border);
  pd::Vector2 bounds{c.x - offset, c.y - offset};
  // Tries the top or bottom edge first and falls back to a side edge if x overshoots. With 1000 ×
  // 600 and border 0.1 the bounds are 470 × 270; a target at (1500, 800) has slope 0.5, so y = 270
  // gives x = 540, which is cut to 470 with y = 235, and the result is (970, 535).
  float y = cos > 0.f ? bounds.y : -bounds.y;
  float x = y / cotangent;
  if (x > bounds.x) {
    x = bounds.x;
    y = cotangent * bounds.x;
  } else if (x < -bounds.x) {
    x = -bounds.x;
    y = cotangent * -bounds.x;
  }
  return pd::Vector2{x, y} + c;
}

ScreenBorder::Reading ScreenBorder::Read(const pd::Camera& cam, const pd::Vector3& target, const pd::Vector3& player,
                                         float width, float height, float border) {
  Reading r;
  r.screenPos = cam.WorldToScreenPoint(target);
  r.onScreen = IsOnScreen(r.screenPos, width, height);
  float dx = target.x - player.x, dz = target.z - player.z;
  r.distance = std::sqrt(dx * dx + dz * dz);
  r.iconPos = r.onScreen ? pd::Vector2{r.screenPos.x, r.screenPos.y} : Place(r.screenPos, width, height, border);
  return r;
}

void ScreenBorder::MoveIcon(pd::RectTransform& icon, const pd::Vector2& screen) {
  // Canvas units of the icon's parent rectangle, anchored at its lower-left corner.
  pd::Canvas* canvas = icon.GetComponentInParent<pd::Canvas>();
  float scale = canvas ? canvas->ScaleFactor() : 1.f;
  // Keeps the divisions below from dividing by zero or flipping the position.
  if (scale <= 0.f) scale = 1.f;
  pd::Rect parent{0, 0, 0, 0};
  if (pd::Transform* p = icon.transform()->parent())
    if (auto* prt = p->gameObject()->GetComponentInParent<pd::RectTransform>()) parent = prt->rect();
  icon.anchorMin = icon.anchorMax = {0.f, 0.f};
  icon.anchoredPosition = pd::Vector2{screen.x / scale - parent.x, screen.y / scale - parent.y};
}

void ScreenBorder::WriteDistance(pd::Text& text, float distance) {
  char buf[24];
  // Clamped before the cast, since converting a float beyond the integer's range is undefined; NaN
  // and infinity become 0. 42.9 prints as "42m".
  long long metres = std::isfinite(distance) ? static_cast<long long>(std::clamp(distance, 0.f, 1e9f)) : 0;
  std::snprintf(buf, sizeof buf, "%lldm", metres);
  text.text.assign(buf);
}

}  // namespace game
