/*
 * Moves a drone each frame towards a goal, which is its post or a place near the officer, and
 * switches its thrower to match. Start takes the post from the drone's position, so it must be
 * placed before that.
 */
#include "weapons/DroneHover.h"

#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "weapons/QuadThrowNade.h"

namespace game {

void DroneHover::Start() {
  post_ = transform()->position();
  if (auto* h = GetComponent<pd::Health>()) {
    h->OnDeath.Subscribe(this, &DroneHover::ShotDown);
    subscribed_ = true;
  }
}

void DroneHover::OnDestroy() {
  if (!subscribed_) return;
  if (auto* h = GetComponent<pd::Health>()) h->OnDeath.Unsubscribe(this, &DroneHover::ShotDown);
  subscribed_ = false;
}

void DroneHover::Update() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  pd::Transform& self = *transform();
  const pd::Vector3 at = self.position();
  pd::Vector3 goal = post_;
  bool closing = false;
  if (officer) {
    const pd::Vector3 him = officer->transform().position();
    pd::Vector3 flat = at - him;
    flat.y = 0.f;
    constexpr float kReach = QuadThrowNade::kReach;
    if ((him - at).sqrMagnitude() < kReach * kReach) {
      const float d = flat.magnitude();
      // Keeps the drone on the side it comes from. With the officer at the origin and the drone at
      // (30, 10, 40), `d` is 50, `away` is (0.6, 0, 0.8) and the default goal is (6, 4.5, 8).
      // Straight above him there is no side to keep and the division would fail, so a fixed
      // direction is used.
      const pd::Vector3 away = d > 0.01f ? flat / d : pd::Vector3::back();
      goal = him + away * standOff + pd::Vector3::up() * height;
      closing = true;
      const pd::Vector3 look = him + pd::Vector3::up() * 1.2f - at;
      if (look.sqrMagnitude() > 0.01f) self.SetRotation(pd::Quaternion::LookRotation(look.normalized()));
    }
  }
  const pd::Vector3 now = pd::Vector3::MoveTowards(at, goal, speed * pd::Time::deltaTime());
  self.SetPosition(now);
  if (QuadThrowNade* t = thrower.get()) {
    // Measured after the move; `closing` keeps the thrower off at the post.
    const bool inPlace = closing && (goal - now).sqrMagnitude() < kInPlace * kInPlace;
    if (t->enabled() != inPlace) t->SetEnabled(inPlace);
  }
}

void DroneHover::ShotDown(pd::Vector3, pd::Vector3, pd::GameObject*) {
  pd::Engine& e = engine();
  if (!burst.empty() && e.HasPrefab(burst))
    if (pd::GameObject* fx = e.Instantiate(burst, transform()->position(), pd::Quaternion::identity())) e.Destroy(fx, 2.f);
  e.Destroy(gameObject());
}

}  // namespace game
