#include "weapons/ProjectileMoveScript.h"

#include <array>

#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/VehicleWreck.h"
#include "weapons/WeaponPools.h"

namespace game {

namespace {
bool Killable(const pd::GameObject& go) {
  return go.CompareTag(tags::Enemy) || go.CompareTag(tags::Pedestrain) || go.CompareTag(tags::FemalePedestrain) ||
         go.CompareTag(tags::TrafficCar) || go.CompareTag(tags::Player);
}

// The object carrying the tag: the one struck or one of its parents (a car's body part).
pd::GameObject* TaggedOwner(pd::GameObject* go) {
  for (pd::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (Killable(*t->gameObject())) return t->gameObject();
  return nullptr;
}

bool IsOwn(const pd::GameObject* self, const pd::GameObject* other) {
  for (const pd::Transform* t = &other->transform(); t; t = t->parent())
    if (t->gameObject() == self) return true;
  return false;
}
}  // namespace

void ProjectileMoveScript::OnEnable() {
  otpdie = false;
  flying_ = true;
  if (pd::Rigidbody* body = rigidbody.get()) {
    body->WakeUp();
    body->SetVelocity(transform()->forward() * kFlightSpeed);
  }
  currentTime = 0.f;  // "DeActivateAfterTime" when it reaches deActivationTime (counted, not invoked:
                      // a delayed call of that long a name would allocate its name every shot)
  if (weaponType == 0)
    if (ZirodaController* hub = ZirodaController::manager.get().get())
      hub->InitRedRocketMuzzlePrefab(transform()->position(), transform()->rotation());
  if (isEnemyBullet && accuracy != 100.f) offset = {pd::Random::Range(-0.2f, 0.2f), 0.f, 0.f};
}

void ProjectileMoveScript::DeActivateAfterTime() { Retire(); }

void ProjectileMoveScript::Retire() {
  flying_ = false;
  if (pd::Rigidbody* body = rigidbody.get()) {
    body->SetVelocity(pd::Vector3::zero());
    body->Sleep();
  }
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (weaponType == 0 && hub)
    WeaponPools::GiveBack(gameObject(), hub->redRocketObjectPool.get());
  else
    gameObject()->SetActive(false);
}

void ProjectileMoveScript::FixedUpdate() {
  if (!flying_) return;
  currentTime += pd::Time::deltaTime();
  if (currentTime >= deActivationTime) {
    DeActivateAfterTime();
    return;
  }
  const float step = kFlightSpeed * pd::Time::deltaTime();
  std::array<pd::RaycastHit, 8> hits;
  const pd::Vector3 from = transform()->position();
  const int n = pd::Physics::RaycastNonAlloc(from, transform()->forward(), hits, step, pd::Physics::DefaultRaycastLayers,
                                             pd::QueryTriggerInteraction::Collide);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    pd::GameObject* go = h.collider->gameObject();
    if (IsOwn(gameObject(), go) || (shooter.get() && IsOwn(shooter.get(), go))) continue;
    // Trigger volumes (a car's brake zone, a job's walk-in volume) let it pass; walkers are triggers too.
    if (h.collider->isTrigger && !TaggedOwner(go)) continue;
    Strike(go, h.point, h.normal);
    return;
  }
  // Without a body of its own the rocket flies the step itself.
  if (!rigidbody.get()) transform()->SetPosition(from + transform()->forward() * step);
}

void ProjectileMoveScript::OnCollisionEnter(const pd::Collision& c) {
  if (!flying_ || !c.gameObject || (shooter.get() && IsOwn(shooter.get(), c.gameObject))) return;
  // A contact without points (a body that woke inside the rocket) hits where the rocket is.
  pd::Vector3 point = transform()->position(), normal = -transform()->forward();
  if (c.contactCount > 0) {
    point = c.GetContact(0).point;
    normal = c.GetContact(0).normal;
  }
  Strike(c.gameObject, point, normal);
}

void ProjectileMoveScript::OnTriggerEnter(pd::Collider* other) {
  if (!flying_ || !other || !TaggedOwner(other->gameObject())) return;
  if (shooter.get() && IsOwn(shooter.get(), other->gameObject())) return;
  Strike(other->gameObject(), transform()->position(), -transform()->forward());
}

void ProjectileMoveScript::Strike(pd::GameObject* other, const pd::Vector3& point, const pd::Vector3& normal) {
  if (!flying_) return;
  lastImpact_ = point;
  Retire();
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::Vector3 n = normal.sqrMagnitude() > 1e-6f ? normal.normalized() : pd::Vector3::up();
  const pd::Quaternion rot = pd::Quaternion::FromToRotation(pd::Vector3::up(), n);
  if (weaponType == 0 && hub) hub->InitRedRocketHitPrefab(point, rot);
  pd::GameObject* victim = TaggedOwner(other);
  if (victim) otpdie = true;
  if (auto* health = victim ? victim->GetComponentInParent<pd::Health>() : nullptr)
    health->Die(point, pd::Vector3::zero(), gameObject());
  else
    VehicleWreck::Wreck(other);  // a car (parked or in traffic) bursts into its wreck
}

const pd::MethodTable& ProjectileMoveScript::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"DeActivateAfterTime", &ProjectileMoveScript::DeActivateAfterTime}});
  return table;
}

}  // namespace game
