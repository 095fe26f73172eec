/*
 * Scales the flame objects by the time since OnEnable and switches them off when the strength runs
 * out; from then on Update returns at once until the next OnEnable.
 */
#include "city/traffic/WreckFire.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void WreckFire::OnEnable() {
  litAt_ = engine().time().time;
  strength_ = 1.f;
  for (const pd::Ref<pd::GameObject>& f : flames)
    if (pd::GameObject* go = f.get()) go->SetActive(true);
}

void WreckFire::Update() {
  if (strength_ <= 0.f) return;
  const double now = engine().time().time;
  // With burnTime at 7 the strength is 1 up to 3.5 s, 0.5 at 5.25 s and 0 at 7 s.
  const float burnt = static_cast<float>(now - litAt_);
  // Full for the first half, then dying down.
  strength_ = burnTime > 0.f ? std::fmin(1.f, 2.f * (1.f - burnt / burnTime)) : 0.f;
  for (size_t i = 0; i < flames.size(); ++i) {
    pd::GameObject* go = flames[i].get();
    if (!go) continue;
    if (strength_ <= 0.f) {
      go->SetActive(false);
      continue;
    }
    // Each flame licks up and down at its own pace.
    const float lick = 0.75f + 0.25f * std::sin(static_cast<float>(now) * (9.f + 2.3f * static_cast<float>(i)) + 1.7f * static_cast<float>(i));
    go->transform().SetLocalScale({strength_ * (0.8f + 0.2f * lick), strength_ * lick, strength_ * (0.8f + 0.2f * lick)});
  }
  if (strength_ < 0.f) strength_ = 0.f;
}

}  // namespace game
