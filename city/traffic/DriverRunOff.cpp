/*
 * Steps shared by both run-off figures, kept as free functions that work on whichever component is
 * passed in.
 */
#include "city/traffic/DriverRunOff.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game::driver {

// Nothing is drawn at random: with radius 50, a figure at (100,0,0) whose right is (1,0,0) samples
// around (50,0,0). Zero also stands for no navigation system or no point found.
pd::Vector3 RandomNavmeshLocation(pd::Component& self, float radius) {
  pd::Transform* t = self.transform();
  pd::Vector3 centre = t->position() - t->right() * radius;
  pd::NavigationSystem* nav = pd::NavigationSystem::Find(self.engine());
  pd::NavMeshHit hit;
  if (nav && nav->SamplePosition(centre, hit, radius, 1) && hit.hit) return hit.position;
  return pd::Vector3::zero();
}

void FireTrigger(pd::Component& self, const char* trigger) {
  if (auto* anim = self.GetComponent<pd::Animator>()) anim->SetTrigger(trigger);
}

void SetCapsule(pd::Component& self, bool on) {
  if (auto* capsule = self.GetComponent<pd::CapsuleCollider>()) capsule->SetEnabled(on);
}

// `rigid` comes by reference so that the caller's field is cleared with the destroyed body; the
// next run adds a new one. Without a pool the parent is left as it is.
void StandDown(pd::Component& self, pd::NavMeshAgent* agent, pd::Ref<pd::Rigidbody>& rigid, pd::GameObject* pool) {
  if (agent) agent->SetEnabled(false);
  SetCapsule(self, false);
  if (pd::Rigidbody* r = rigid.get()) pd::Destroy(r);
  rigid = nullptr;
  FireTrigger(self, "Driver");
  self.gameObject()->SetActive(false);
  self.SetEnabled(false);
  if (pool) self.transform()->SetParent(&pool->transform());
}

}  // namespace game::driver
