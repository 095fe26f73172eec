/*
 * Moves a plane toward its move point and switches it off on arrival or on death. SetValues
 * supplies the points, OnEnable draws a speed and listens for the death event, and Update does the
 * flying. Only a death sets shotDown_, which is how ZeroMissionOne tells a kill from a plane that
 * got through.
 */
#include "mission_kinds/elimination/ZeroOnePlane.h"

#include "platform/character/Health.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

namespace {
// Kept squared to compare with SqrDistance without taking a root.
constexpr float kArrivedSqr = 5.f * 5.f;
}

void ZeroOnePlane::SetValues(pd::GameObject* mPoint, pd::GameObject* t) {
  movePoint = pd::Ref<pd::GameObject>(mPoint);
  target = pd::Ref<pd::GameObject>(t);
}

void ZeroOnePlane::OnEnable() {
  hitPoint = pd::Random::Range(-10, 10);
  speed = static_cast<float>(pd::Random::Range(10, 20));
  if (auto* health = GetComponent<pd::Health>()) health->OnDeath.Subscribe(this, &ZeroOnePlane::OnDeath);
}

void ZeroOnePlane::OnDisable() {
  if (auto* health = GetComponent<pd::Health>()) health->OnDeath.Unsubscribe(this, &ZeroOnePlane::OnDeath);
}

void ZeroOnePlane::OnDeath(pd::Vector3, pd::Vector3, pd::GameObject*) {
  shotDown_ = true;
  gameObject()->SetActive(false);
}

void ZeroOnePlane::Update() {
  // target only decides whether the plane stays on; the course comes from movePoint.
  if (!target) gameObject()->SetActive(false);  // the rest of the frame still runs
  pd::GameObject* to = movePoint.get();
  if (!to) return;
  pd::Transform& t = *transform();
  const pd::Vector3 goal = to->transform().position();
  step = speed * pd::Time::deltaTime();
  const pd::Vector3 d = goal - t.position();
  // A near-zero offset gives no usable direction, so the plane then keeps its heading.
  if (d.sqrMagnitude() > 1e-6f) t.SetRotation(pd::Quaternion::LookRotation(d.normalized()));
  t.SetPosition(pd::Vector3::MoveTowards(t.position(), goal, step));
  if (pd::Vector3::SqrDistance(t.position(), goal) < kArrivedSqr) gameObject()->SetActive(false);
}

}  // namespace game
