/*
 * Turns world x and z around the officer into dots on a square. MakeDots must run first to build
 * the pools; each LateUpdate then reads the targets, takes the officer's position as the centre
 * and passes world points through Place. Place moves the dot and also reports whether the point
 * was inside: marks and the destination ignore that answer and stay pinned to the edge, while
 * route and ring dots use it to stay hidden.
 */
#include "navigation/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace game {

namespace {
pd::Image* Dot(pd::Engine& e, const std::string& name, pd::GameObject* parent, float size, pd::Color colour) {
  pd::GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  rt->sizeDelta = {size, size};
  auto* img = go->AddComponent<pd::Image>();
  img->color = colour;
  img->sprite = "dot";
  img->raycastTarget = false;
  // Starts hidden; LateUpdate shows a dot once there is something for it to mark.
  go->SetActive(false);
  return img;
}
}  // namespace

void MiniMap::MakeDots(pd::Engine& e, int routeDotCount, pd::Color officer, pd::Color destination, pd::Color route) {
  pd::GameObject* root = gameObject();
  routeDots.clear();
  for (int i = 0; i < routeDotCount; ++i) routeDots.emplace_back(Dot(e, "miniRoute" + std::to_string(i), root, 7, route));
  ringDots.clear();
  for (int i = 0; i < kRingDots; ++i) ringDots.emplace_back(Dot(e, "miniRing" + std::to_string(i), root, 6, ringColor));
  markDots.clear();
  for (int i = 0; i < MapTargets::kMax; ++i) markDots.emplace_back(Dot(e, "miniMark" + std::to_string(i), root, 14, targetColor));
  destinationDot = pd::Ref<pd::RectTransform>(Dot(e, "miniDestination", root, 18, destination)->GetComponent<pd::RectTransform>());
  officerDot = pd::Ref<pd::RectTransform>(Dot(e, "miniOfficer", root, 16, officer)->GetComponent<pd::RectTransform>());
}

bool MiniMap::Place(pd::RectTransform& dot, const pd::Vector3& world, const pd::Vector3& centre) const {
  auto* own = GetComponent<pd::RectTransform>();
  pd::Rect r = own ? own->rect() : pd::Rect{0, 0, 1, 1};
  // Half the shorter side, so the mapped area stays square in an oblong rect.
  float half = std::min(r.width, r.height) * 0.5f;
  // With range 200 and half 100, a point 50 m along x and 300 m along z gives (0.25, 1.5). It is
  // clamped to (0.25, 1), placed at (25, 100) and reported as outside.
  pd::Vector2 d{(world.x - centre.x) / range, (world.z - centre.z) / range};
  bool inside = std::fabs(d.x) <= 1.f && std::fabs(d.y) <= 1.f;
  d = {std::clamp(d.x, -1.f, 1.f), std::clamp(d.y, -1.f, 1.f)};
  dot.anchorMin = dot.anchorMax = {0.5f, 0.5f};
  dot.anchoredPosition = d * half;
  return inside;
}

void MiniMap::DrawRoute(const pd::LineRenderer* line, const pd::Vector3& centre) {
  size_t used = 0;
  if (line && line->gameObject()->activeInHierarchy() && line->positionCount() > 1 && !routeDots.empty()) {
    // Dots evenly spaced along the line, as far as the minimap reaches.
    float spacing = range / 12.f;
    // About twelve dots from centre to edge: a range of 192 m gives one every 16 m.
    float carry = 0.f;
    for (int i = 0; i + 1 < line->positionCount() && used < routeDots.size(); ++i) {
      pd::Vector3 a = line->GetPosition(i), b = line->GetPosition(i + 1);
      float len = pd::Vector3::Distance(a, b);
      // A segment of zero length never enters this loop, so the division by len is not reached
      // with zero.
      for (float t = carry; t < len && used < routeDots.size(); t += spacing) {
        pd::Vector3 p = a + (b - a) * (t / len);
        pd::Image* img = routeDots[used].get();
        if (!img) break;
        auto* rt = img->GetComponent<pd::RectTransform>();
        // A point outside does not use up its dot; the same dot is tried at the next step, so the
        // pool is spent on the part of the route in view.
        if (!rt || !Place(*rt, p, centre)) continue;
        img->gameObject()->SetActive(true);
        ++used;
      }
      // Carries the spacing over the corner. With spacing 16 and a 40 m first segment, dots fall
      // at 0, 16 and 32; the remainder is -8, raised to 8, so the next dot lies 8 m into the next
      // segment, at 48.
      carry = std::fmod(carry - len, spacing);
      if (carry < 0.f) carry += spacing;
    }
  }
  // Dots shown in an earlier frame but not needed now are switched off.
  for (size_t i = used; i < routeDots.size(); ++i)
    if (pd::Image* img = routeDots[i].get(); img && img->gameObject()->activeSelf()) img->gameObject()->SetActive(false);
}

void MiniMap::DrawRing(const pd::Vector3& centre) {
  pd::GameObject* r = ring.get();
  const bool show = r && r->activeInHierarchy();
  // After the ring disappears one more pass runs to hide its dots; from then on this returns
  // early.
  if (!show && !ringShown_) return;
  ringShown_ = show;
  const pd::Vector3 middle = show ? r->transform().position() : pd::Vector3{};
  // The x scale is the diameter, so a scale of 120 gives a radius of 60 m.
  const float radius = show ? 0.5f * r->transform().lossyScale().x : 0.f;
  for (size_t i = 0; i < ringDots.size(); ++i) {
    pd::Image* img = ringDots[i].get();
    if (!img) continue;
    bool on = false;
    if (show) {
      const float a = 2.f * pd::Mathf::PI * static_cast<float>(i) / static_cast<float>(ringDots.size());
      // Dot 0 lies along +z and the angle runs toward +x, so dot 12 of 48 is a quarter turn on.
      // Height is left at 0 because Place ignores it.
      const pd::Vector3 p{middle.x + radius * std::sin(a), 0.f, middle.z + radius * std::cos(a)};
      auto* rt = img->GetComponent<pd::RectTransform>();
      on = rt && Place(*rt, p, centre);
    }
    if (img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
  }
}

void MiniMap::LateUpdate() {
  targets_.Read(destinationMarker.get());
  // Read does not reset officer when there is no player, so the map stays centred on the last
  // known position.
  pd::Vector3 centre = targets_.officer;
  if (pd::RectTransform* o = officerDot.get()) {
    o->gameObject()->SetActive(targets_.hasOfficer);
    o->anchorMin = o->anchorMax = {0.5f, 0.5f};
    // The officer is the centre by definition, so his dot needs no Place call.
    o->anchoredPosition = {};
  }
  if (pd::RectTransform* d = destinationDot.get()) {
    d->gameObject()->SetActive(targets_.hasDestination);
    if (targets_.hasDestination) Place(*d, targets_.destination, centre);
  }
  for (size_t i = 0; i < markDots.size(); ++i) {
    pd::Image* img = markDots[i].get();
    if (!img) continue;
    bool show = static_cast<int>(i) < targets_.count;
    if (img->gameObject()->activeSelf() != show) img->gameObject()->SetActive(show);
    if (!show) continue;
    // The index stays within marks because show requires i to be below count, which Read stops at
    // kMax.
    const MapTargets::Mark& m = targets_.marks[i];
    img->color = m.kind == MapTargets::Kind::Giver ? giverColor : targetColor;
    if (auto* rt = img->GetComponent<pd::RectTransform>()) Place(*rt, m.position, centre);
  }
  const pd::LineRenderer* route = mapRoute.get();
  // If the guide's line is missing or inactive as well, DrawRoute uses no dots and hides those
  // still showing.
  if (!route || !route->gameObject()->activeInHierarchy()) route = guideRoute.get();
  DrawRoute(route, centre);
  DrawRing(centre);
}

}  // namespace game
