/*
 * Animates the escape circle: Update pulses the colour, refits the walls when the circle's scale
 * changes and lifts or lowers it as the large map opens or closes. OnEnable records the ground
 * height that the lift is measured from, and OnDisable restores colour and height for the next
 * showing.
 */
#include "police/PoliceEsacpeAreaAnimation.h"

#include <cmath>

#include "navigation/MiniMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

namespace {
constexpr const char* kLargeMapCamera = "largeCamera";
}

void PoliceEsacpeAreaAnimation::OnEnable() {
  if (!mapCamera) mapCamera = pd::Ref<pd::GameObject>(engine().Find(kLargeMapCamera));
  // A ring the minimap already has is left in place.
  if (MiniMap* mini = engine().FindObjectOfType<MiniMap>(); mini && !mini->ring)
    mini->ring = pd::Ref<pd::GameObject>(gameObject());
  lifted_ = false;
  groundY_ = transform()->position().y;
}

void PoliceEsacpeAreaAnimation::Paint(const pd::Color& c) {
  for (auto& p : parts)
    if (pd::ShapeRenderer* s = p.get()) s->color = {c.r, c.g, c.b, s->color.a};  // each keeps its see-through
}

void PoliceEsacpeAreaAnimation::FitWalls(float scale) {
  fittedScale_ = scale;
  if (scale <= 0.f) return;
  // The parent's scale multiplies the local height: at scale 200, 2.5 m becomes 0.0125. Half of it
  // as the local centre keeps the wall's foot on the band.
  const float h = wallHeight / scale;
  for (auto& w : walls)
    if (pd::GameObject* go = w.get()) {
      pd::Vector3 s = go->transform().localScale(), p = go->transform().localPosition();
      go->transform().SetLocalScale({s.x, h, s.z});
      go->transform().SetLocalPosition({p.x, 0.5f * h, p.z});
    }
}

void PoliceEsacpeAreaAnimation::Update() {
  t_ += pd::Time::deltaTime();
  // Runs smoothly from 0 to 1 and back: 0 at the start, 1 after half a pulse. A pulse length of
  // zero or less counts as one second.
  const float k = 0.5f - 0.5f * std::cos(t_ * 2.f * pd::Mathf::PI / (pulseSeconds > 0.f ? pulseSeconds : 1.f));
  // At the peak each channel goes 45% of the way to white, so 0 becomes 0.45 and 1 stays 1.
  const float lift = 0.45f * k;
  Paint({color.r + (1.f - color.r) * lift, color.g + (1.f - color.g) * lift, color.b + (1.f - color.b) * lift, color.a});
  const float scale = transform()->localScale().y;
  if (scale != fittedScale_) FitWalls(scale);
  // Re-centring keeps the height it finds: the ground's height is the one it had when shown.
  const bool mapOpen = mapCamera && mapCamera->activeInHierarchy();
  if (mapOpen != lifted_) {
    pd::Vector3 at = transform()->position();
    at.y = mapOpen ? groundY_ + mapLift : groundY_;
    transform()->SetPosition(at);
    lifted_ = mapOpen;
  }
}

void PoliceEsacpeAreaAnimation::OnDisable() {
  t_ = 0.f;
  Paint(color);
  // Lowered before the next showing, or OnEnable would take the lifted height for the ground's.
  if (lifted_) {
    pd::Vector3 at = transform()->position();
    at.y = groundY_;
    transform()->SetPosition(at);
    lifted_ = false;
  }
}

}  // namespace game
