#include "police/PoliceEsacpeAreaAnimation.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

void PoliceEsacpeAreaAnimation::Paint(const pd::Color& c) {
  for (auto& p : parts)
    if (pd::ShapeRenderer* s = p.get()) s->color = c;
}

void PoliceEsacpeAreaAnimation::Update() {
  t_ += pd::Time::deltaTime();
  const float k = 0.5f - 0.5f * std::cos(t_ * 2.f * pd::Mathf::PI / (pulseSeconds > 0.f ? pulseSeconds : 1.f));
  const float lift = 0.45f * k;
  Paint(
      {color.r + (1.f - color.r) * lift, color.g + (1.f - color.g) * lift, color.b + (1.f - color.b) * lift, color.a});
}

void PoliceEsacpeAreaAnimation::OnDisable() {
  t_ = 0.f;
  Paint(color);
}

}  // namespace game
