/*
 * Two paths lead to the same recovery: a contact with the trigger volume, and a height check on
 * the hub's player that runs once per checkEveryFrames updates. Both end in PutBackOnRoad, which
 * asks NearestRoad for a point and a direction and then places the object. With an empty `roads`
 * list nothing is moved or counted.
 */
#include "city/WorldEdge.h"

#include <cmath>

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Projects `from` on each road in the x, z plane and keeps the smallest squared distance; -1 means
// none yet, and a tie keeps the earlier road. For a road from (0,0) to (10,0) and a point (4,3), t
// is 0.4, q is (4,0) and dist2 is 9; at (14,3) t is clamped to 1, the road's end.
bool WorldEdge::NearestRoad(const pd::Vector3& from, const pd::Vector3& heading, pd::Vector3& point,
                            pd::Vector3& along) const {
  const pd::Vector2 p{from.x, from.z};
  float best = -1.f;
  for (const Road& r : roads) {
    pd::Vector2 d = r.to - r.from;
    float len2 = d.x * d.x + d.y * d.y;
    // A road of almost no length counts as its start point, which avoids a division by zero.
    float t = len2 > 1e-6f ? pd::Mathf::Clamp01(((p.x - r.from.x) * d.x + (p.y - r.from.y) * d.y) / len2) : 0.f;
    pd::Vector2 q{r.from.x + d.x * t, r.from.y + d.y * t};
    float dist2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    if (best >= 0.f && dist2 >= best) continue;
    best = dist2;
    point = {q.x, roadLevel, q.y};
    float len = std::sqrt(len2);
    along = len > 1e-3f ? pd::Vector3{d.x / len, 0.f, d.y / len} : pd::Vector3::forward();
  }
  if (best < 0.f) return false;
  if (along.x * heading.x + along.z * heading.z < 0.f) along = along * -1.f;
  return true;
}

bool WorldEdge::PutBackOnRoad(pd::GameObject* go) {
  if (!go) return false;
  pd::Transform& t = go->transform();
  pd::Vector3 point, along;
  if (!NearestRoad(t.position(), t.forward(), point, along)) return false;
  pd::Quaternion facing = pd::Quaternion::LookRotation(along);
  if (auto* walker = go->GetComponent<pd::CharacterLocomotion>()) {
    walker->SetPositionAndRotation(point + pd::Vector3::up() * 0.05f, facing);
  } else {
    // A vehicle: dropped from a little above the street so its wheels settle on it.
    t.SetPosition(point + pd::Vector3::up() * 1.f);
    t.SetRotation(facing);
    // Without this the vehicle would keep the speed of its fall.
    if (auto* body = go->GetComponent<pd::Rigidbody>()) {
      body->SetVelocity(pd::Vector3::zero());
      body->SetAngularVelocity(pd::Vector3::zero());
    }
  }
  ++putBack_;
  pd::Log::Info("world edge: " + go->name + " put back on the road");
  return true;
}

// The collider may sit on a child part, so the owner is looked for up the hierarchy, a walker
// before a body.
void WorldEdge::OnTriggerEnter(pd::Collider* other) {
  if (!other) return;
  pd::GameObject* target = nullptr;
  if (auto* walker = other->GetComponentInParent<pd::CharacterLocomotion>()) target = walker->gameObject();
  else if (auto* body = other->GetComponentInParent<pd::Rigidbody>()) target = body->gameObject();
  // Reaching the volume is falling out of the world, whatever height the contact reports.
  if (target) PutBackOnRoad(target);
}

void WorldEdge::Update() {
  // At 10, nine updates return here and the tenth checks.
  if (++frame_ < checkEveryFrames) return;
  frame_ = 0;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer || !officer->activeInHierarchy()) return;
  auto* walker = officer->GetComponent<pd::CharacterLocomotion>();
  // Seated, he goes where the vehicle goes, and the vehicle is caught by the volume.
  if (walker && walker->inVehicle()) return;
  if (officer->transform().position().y < belowGround) PutBackOnRoad(officer);
}

}  // namespace game
