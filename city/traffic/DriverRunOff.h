#pragma once
// What the car driver and the bike rider share when they leave their vehicle: the navigation
// sample for the run-off point and the return to a pool.
#include "platform/core/Math.h"

#include "platform/core/Ref.h"

namespace pd {
class Component;
class NavMeshAgent;
class Rigidbody;
class GameObject;
class Collider;
}  // namespace pd

namespace game::driver {

// The nearest walkable point within `radius` of (own position − own right × radius), else zero.
pd::Vector3 RandomNavmeshLocation(pd::Component& self, float radius);
// Fires the animation trigger on the figure's animator, if it has one.
void FireTrigger(pd::Component& self, const char* trigger);
// The figure's capsule collider on or off.
void SetCapsule(pd::Component& self, bool on);
// The figure stands down after its run-off: agent, capsule and body off, the "Driver" trigger, the
// object switched off and parented back under `pool` when there is one.
void StandDown(pd::Component& self, pd::NavMeshAgent* agent, pd::Ref<pd::Rigidbody>& rigid, pd::GameObject* pool);

}  // namespace game::driver
