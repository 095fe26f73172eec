/*
 * Finds the colliders in a sphere and sends a death message up each one's parents.
 */
#include "weapons/Blast.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void Blast::KillUpwards(pd::GameObject* go) {
  for (pd::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    t->gameObject()->SendMessage("ImmediateDeath");
}

int Blast::At(const pd::Vector3& centre, float radius, int layers) {
  // At most 64 colliders are told. Two that share a parent send it the message twice.
  std::array<pd::Collider*, 64> found{};
  const int n = pd::Physics::OverlapSphereNonAlloc(centre, radius, found, layers, pd::QueryTriggerInteraction::Collide);
  for (int i = 0; i < n; ++i)
    if (pd::Collider* c = found[static_cast<size_t>(i)]) KillUpwards(c->gameObject());
  return n;
}

}  // namespace game
