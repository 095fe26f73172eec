/*
 * Answers what the fighters ask in a fight: who the officer is, what a bullet or a look meets, and
 * which way to turn. The helpers keep no state of their own; the officer is read afresh from the
 * hub at each call. FireBullet and FirstHitPast both walk the hits of a ray and skip the caster's
 * own colliders through IsOwn, and SightRayHits builds on FirstHitPast.
 */
#include "combat/CombatRules.h"

#include <algorithm>
#include <array>

#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game::combat {

namespace {
ZirodaController* Hub() { return ZirodaController::manager.get().get(); }
}  // namespace

pd::GameObject* Officer() {
  ZirodaController* hub = Hub();
  return hub ? hub->player.get() : nullptr;
}

bool OfficerAlive() {
  ZirodaController* hub = Hub();
  return !hub || hub->isPlayerAlive;
}

// The caller keeps `N` between calls, and it is redrawn only on a frame that passes. With `N` at
// 3, frame 9 passes and frame 10 does not; with `enemyShooter` at 5 the next `N` is 1 to 4.
bool FrameGate(int& N) {
  // Zero would make the remainder below a division by zero.
  if (N < 1) N = 1;
  if (pd::Time::frameCount() % static_cast<uint64_t>(N) != 0) return false;
  ZirodaController* hub = Hub();
  const int shooters = hub ? hub->enemyShooter : 2;
  N = pd::Random::Range(1, std::max(2, shooters));
  return true;
}

pd::Vector3 Spread(const pd::Vector3& forward, float spread) {
  float x = pd::Random::Range(-spread, spread);
  float y = pd::Random::Range(-spread, spread);
  float z = pd::Random::Range(-spread, spread);
  return forward + pd::Vector3{x, y, z};
}

bool IsOwn(const pd::GameObject& self, const pd::GameObject& go) {
  for (const pd::Transform* t = &go.transform(); t; t = t->parent())
    if (t == &self.transform()) return true;
  return false;
}

BulletHit FireBullet(pd::GameObject& shooter, const pd::Vector3& from, const pd::Vector3& direction, float range,
                     float damage, bool policePlayerToo) {
  BulletHit out;
  const pd::Vector3 dir = direction.normalized();
  out.end = from + dir * range;
  // Without a direction there is no ray to cast, and the bullet ends where it began.
  if (dir.sqrMagnitude() == 0.f) return out;
  std::array<pd::RaycastHit, 8> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, dir, hits, range, pd::Physics::DefaultRaycastLayers,
                                             pd::QueryTriggerInteraction::Ignore);
  // The first entry that is not the shooter's own settles the shot, so the outcome follows the
  // order in which the ray fills `hits`. A wall met first ends the bullet with no damage done.
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    pd::GameObject* go = h.collider->gameObject();
    if (IsOwn(shooter, *go)) continue;
    out.end = h.point;
    out.struck = go;
    if (go->CompareTag("Player") || (policePlayerToo && go->CompareTag("PolicePlayer"))) {
      if (pd::Health* health = go->GetComponentInParent<pd::Health>()) {
        health->Damage(damage, h.point, dir * 2.f, &shooter);
        out.officerHit = true;
      }
    }
    return out;
  }
  return out;
}

bool FirstHitPast(pd::GameObject& self, const pd::Vector3& from, const pd::Vector3& dir, float targetDistance,
                  float range, int layerMask, pd::QueryTriggerInteraction q, pd::RaycastHit& out) {
  std::array<pd::RaycastHit, 8> hits;
  const float near = targetDistance + 1.f;
  // With the target 10 away and a range of 100, the casts are 11 and then 100 long. With the
  // target at 99.5 the first cast is cut to 100, already the full range, so the loop stops after
  // it.
  for (const float length : {std::min(near, range), range}) {
    const int n = pd::Physics::RaycastNonAlloc(from, dir, hits, length, layerMask, q);
    for (int i = 0; i < n; ++i) {
      const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
      if (!h.collider || IsOwn(self, *h.collider->gameObject())) continue;
      out = h;
      return true;
    }
    if (near >= range) break;
  }
  return false;
}

bool SightRayHits(pd::GameObject& self, const pd::Vector3& eye) {
  pd::GameObject* officer = Officer();
  if (!officer) return false;
  const pd::Vector3 to = officer->transform().position() + pd::Vector3::up() - eye;
  // The eye is exactly at the aim point: he counts as seen, and the division by the distance below
  // never meets zero.
  if (to.sqrMagnitude() == 0.f) return true;
  // The ray counts whatever it meets, however far.
  const float distance = to.magnitude();
  pd::RaycastHit hit;
  return FirstHitPast(self, eye, to / distance, distance, pd::Physics::Infinity, pd::Physics::DefaultRaycastLayers,
                      pd::QueryTriggerInteraction::UseGlobal, hit);
}

void FaceFlat(pd::Transform& self, const pd::Vector3& target) {
  pd::Vector3 d = target - self.position();
  d.y = 0.f;
  // A target straight above or below leaves no flat direction to look along, so the old rotation
  // stays.
  if (d.sqrMagnitude() < 1e-6f) return;
  self.SetRotation(pd::Quaternion::LookRotation(d.normalized()));
}

}  // namespace game::combat
