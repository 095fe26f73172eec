/*
 * Each Update moves the object part of the way to randomPoint, and SetPivot replaces that point on
 * arrival. Without a pivot the new point is measured from the object's own position.
 */
#include "menus/MenuCameraLerping.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void MenuCameraLerping::OnEnable() { SetPivot(); }

void MenuCameraLerping::SetPivot() {
  pd::Vector3 centre = pivot.get() ? pivot.get()->transform().position() : transform()->position();
  pd::Vector3 dir{pd::Random::Range(-1.f, 1.f), 0.f, pd::Random::Range(-1.f, 1.f)};
  float len = dir.magnitude();
  // A direction of (0.3, 0, 0.4) has length 0.5 and becomes (0.6, 0, 0.8); at nearly zero length
  // the centre itself is the target.
  dir = len > 0.00001f ? dir / len : pd::Vector3{};
  randomPoint = centre + dir * radius;
}

void MenuCameraLerping::Update() {
  pd::Transform* t = transform();
  if ((t->position() - randomPoint).sqrMagnitude() < 0.1f * 0.1f) SetPivot();
  // Clamped so a long frame cannot overshoot; speed 10 over 0.02 s covers a fifth of the remaining
  // way.
  float f = pd::Mathf::Clamp01(speed * pd::Time::deltaTime());
  t->SetPosition(pd::Vector3::Lerp(t->position(), randomPoint, f));
}

const pd::MethodTable& MenuCameraLerping::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"SetPivot", &MenuCameraLerping::SetPivot}});
  return table;
}

}  // namespace game
