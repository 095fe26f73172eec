/*
 * Update sorts each press into a tap or a drag and passes taps to Tap, which casts a ray from the
 * map camera and either places the destination marker or clears it. A placed marker becomes the
 * target of the HUD icon and the end of the route. The marker's active flag is the record that a
 * destination is set, and OnDisable reads it to decide whether the HUD icon returns.
 */
#include "navigation/GuidanceIcon.h"

#include "core/ZirodaController.h"
#include "navigation/mapPathCreator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiHitTest.h"

namespace game {

void GuidanceIcon::Tap(pd::Vector2 screen) {
  pd::Camera* c = cam.get();
  pd::GameObject* icon = LocationIcon.get();
  if (!c || !icon) return;
  pd::RaycastHit hit;
  if (!pd::Physics::Raycast(c->ScreenPointToRay({screen.x, screen.y, 0.f}), hit)) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* player = hub ? hub->player.get() : nullptr;
  // Without a player the distance is measured from the world origin, and the route keeps its
  // earlier start.
  pd::Vector3 from = player ? player->transform().position() : pd::Vector3{};
  // Squares are compared, 900 for 30 m, so a hit at exactly 30 m clears the marker.
  if (pd::Vector3::SqrDistance(hit.point, from) > kMinMetres * kMinMetres) {
    icon->transform().SetPosition(hit.point);
    icon->SetActive(true);
    if (GuideScreenIndicator* guide = _guideScreenIndicator.get()) guide->SetValues(icon);
    // The map route runs from the officer to the marker.
    if (mapPathCreator* route = mapPathCreator::instance.get().get()) {
      if (player) route->StartTransform = pd::Ref<pd::GameObject>(player);
      route->SetTarget(icon);
    }
    engine().Announce("map destination " + std::to_string(static_cast<int>(hit.point.x)) + " " +
                      std::to_string(static_cast<int>(hit.point.z)));
  } else {
    icon->SetActive(false);
    engine().Announce("map destination cleared");
  }
}

void GuidanceIcon::TapWorld(float x, float z) {
  pd::Camera* c = cam.get();
  if (!c) return;
  // Goes through the screen so that a scripted tap meets the same ray and distance rule as a
  // finger; the ray stops at whatever it hits first, which may stand above the ground.
  pd::Vector3 s = c->WorldToScreenPoint({x, 0.f, z});
  Tap({s.x, s.y});
}

void GuidanceIcon::OnEnable() {
  isDragging = false;
  pressOnUi_ = false;
  if (pd::GameObject* i = indicator.get()) i->SetActive(false);
}

void GuidanceIcon::OnDisable() {
  pd::GameObject* icon = LocationIcon.get();
  if (pd::GameObject* i = indicator.get()) i->SetActive(icon && icon->activeSelf());
}

void GuidanceIcon::Update() {
  gestures_.Read();
  const pd::PointerState& p = gestures_.Primary();
  if (p.began) {
    mouseDownPos = p.position;
    isDragging = false;
    // Decided once, at the start of the press, so sliding off a button before letting go still
    // places nothing.
    pressOnUi_ = pd::UiHitTest::IsPointerOverUi(engine(), p.position);
  } else if ((p.down || p.ended) && !isDragging) {
    // Strictly more than 5 px: a move of exactly 5 px is still a tap.
    pd::Vector2 d = p.position - mouseDownPos;
    // Stays set until the release, so a finger that wanders off and comes back to its start is
    // still a drag.
    if (d.sqrMagnitude() > kDragPixels * kDragPixels) isDragging = true;
  }
  if (p.ended) {
    if (!isDragging && !pressOnUi_) Tap(p.position);
    isDragging = false;
    pressOnUi_ = false;
  }
}

const pd::MethodTable& GuidanceIcon::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"TapWorld", &GuidanceIcon::TapWorld}});
  return table;
}

}  // namespace game
