/*
 * Takes the rider through one run-off: OnEnable places and detaches him and picks the destination,
 * ActivateMe sets him running a frame later, and DisableMe returns him to the pool. The
 * destination passes between the first two steps in `dest`.
 */
#include "city/traffic/MBikeTrafficDriver.h"

#include "city/traffic/DriverRunOff.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void MBikeTrafficDriver::Awake() { anim = GetComponent<pd::Animator>(); }

void MBikeTrafficDriver::OnEnable() {
  if (pd::Animator* a = anim.get()) a->SetEnabled(true);
  // The start location is found through the parent, so this must come before the detaching below.
  if (pd::Transform* bike = transform()->parent())
    if (pd::Transform* start = bike->Find("AbilityStartLocation")) transform()->SetPosition(start->position());
  transform()->SetParent(nullptr);
  // Sampled from the position just set, so the order matters.
  dest = RandomNavmeshLocation(350.f);
  driver::FireTrigger(*this, "Exit");
  StartActivateMe();
}

pd::Routine MBikeTrafficDriver::ActivateMe() {
  co_await pd::NextFrame();
  driver::SetCapsule(*this, true);
  // The agent is switched on before it is given a speed and a destination below.
  if (pd::NavMeshAgent* a = agent.get()) a->SetEnabled(true);
  rigid = gameObject()->AddComponent<pd::Rigidbody>();
  if (pd::NavMeshAgent* a = agent.get()) {
    a->speed = 5.f;
    a->SetDestination(dest);
  }
  // The name has to match an entry in Methods.
  Invoke("DisableMe", 10.f);
}

void MBikeTrafficDriver::DisableMe() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  driver::StandDown(*this, agent.get(), rigid, hub ? hub->bikeTrafficDriverPool.get() : nullptr);
}

pd::Vector3 MBikeTrafficDriver::RandomNavmeshLocation(float radius) { return driver::RandomNavmeshLocation(*this, radius); }

// One table serves all riders and extends the base class's. "ActivateMe" maps to the starter,
// because the coroutine has to be handed to StartCoroutine to run.
const pd::MethodTable& MBikeTrafficDriver::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {
                                                              {"DisableMe", &MBikeTrafficDriver::DisableMe},
                                                              {"ActivateMe", &MBikeTrafficDriver::StartActivateMe},
                                                          });
  return table;
}

}  // namespace game
