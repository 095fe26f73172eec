/*
 * Each late update finds the machine the officer sits in, shows or hides the panel, and rewrites a
 * text only when its rounded number differs from the last one shown. The last numbers live in
 * `shownHeight_` and `shownSpeed_`, which go back to -1 whenever nobody flies.
 */
#include "vehicles/FlightDisplay.h"

#include <charconv>
#include <cmath>

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/FlightMath.h"

namespace game {

namespace {

// Sixteen characters hold any 32-bit int, whose longest form is 11 with the sign. Writing into
// `out` reuses its capacity.
void Compose(int value, const char* unit, std::string& out) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  if (ec != std::errc()) end = digits;
  out.assign("<size=50>");
  out.append(digits, end);
  out.append("</size> <i>");
  out.append(unit);
  out.append("</i>");
}

// The vehicle the officer flies now, or none.
pd::GameObject* Flown(const ZirodaController& hub) {
  if (!hub.isPlayerFlying && !hub.isPlayerFlyingInPlane) return nullptr;
  pd::GameObject* p = hub.player.get();
  pd::Transform* seat = p ? p->transform().parent() : nullptr;
  // The climb starts at the parent, so a rigid body on the officer himself is never taken for the
  // machine; the nearest ancestor with one wins.
  for (pd::Transform* t = seat; t; t = t->parent())
    if (t->gameObject()->GetComponent<pd::Rigidbody>()) return t->gameObject();
  return nullptr;
}

}  // namespace

void FlightDisplay::HeightText(int metres, std::string& out) { Compose(metres, "m AGL", out); }
void FlightDisplay::SpeedText(int metresPerSecond, std::string& out) { Compose(metresPerSecond, "m/s", out); }

void FlightDisplay::Awake() {
  // The longest height text is 40 characters, so 64 leaves room without growing.
  if (pd::Text* t = heightText.get()) t->text.reserve(64);
  if (pd::Text* t = speedText.get()) t->text.reserve(64);
}

void FlightDisplay::LateUpdate() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* flown = hub ? Flown(*hub) : nullptr;
  if (pd::GameObject* p = panel.get(); p && p->activeSelf() != (flown != nullptr)) p->SetActive(flown != nullptr);
  if (!flown) {
    // A rounded speed is never negative, so -1 forces a fresh text on the next flight.
    shownHeight_ = shownSpeed_ = -1;
    return;
  }
  auto* body = flown->GetComponent<pd::Rigidbody>();
  const float h = pd::Flight::HeightAboveGround(flown->transform().position(), body);
  // Capped before rounding, so a huge distance never reaches the conversion to int.
  const int height = h >= static_cast<float>(kNothingBelow) ? kNothingBelow : static_cast<int>(std::lround(h));
  pd::Vector3 v = body ? body->velocity() : pd::Vector3{};
  // Climb and fall don't count: a velocity of (3, 10, 4) shows 5.
  v.y = 0.f;
  const int speed = static_cast<int>(std::lround(v.magnitude()));
  if (height != shownHeight_)
    if (pd::Text* t = heightText.get()) HeightText(shownHeight_ = height, t->text);
  if (speed != shownSpeed_)
    if (pd::Text* t = speedText.get()) SpeedText(shownSpeed_ = speed, t->text);
}

}  // namespace game
