/*
 * Resolves a single bullet at once with a ray cast: it skips the shooter's own parts, hurts the
 * first other thing in the returned hits and draws the tracer to where the bullet ended.
 */
#include "weapons/GunRay.h"

#include <array>

#include "combat/ShotTracer.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

bool GunRay::Fire(const pd::Vector3& from, const pd::Vector3& dir, float range, int mask, float damage,
                  const pd::GameObject* self, pd::RaycastHit& hit, ShotTracer* tracer) {
  std::array<pd::RaycastHit, 8> hits;
  // Several hits are fetched because the shooter's own colliders can take up some of the eight
  // places.
  const int n = pd::Physics::RaycastNonAlloc(from, dir, hits, range, mask, pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider) continue;
    bool own = false;
    // Climbs from the collider to the root, so any part beneath `self` counts as its own; a null
    // `self` excludes nothing.
    for (const pd::Transform* t = &h.collider->gameObject()->transform(); t && self; t = t->parent())
      own = own || t->gameObject() == self;
    if (own) continue;
    hit = h;
    if (auto* health = h.collider->gameObject()->GetComponentInParent<pd::Health>())
      health->Damage(damage, h.point, dir * 2.f, nullptr);
    if (tracer) tracer->Show(from, h.point);
    return true;
  }
  // On a miss the tracer runs the full range and `hit` keeps its earlier contents.
  if (tracer) tracer->Show(from, from + dir * range);
  return false;
}

}  // namespace game
