/*
 * Handles the car driver's run-off in separately started stages. OnEnable only detaches the figure
 * and fires the exit animation; ActivateMe has to be started through StartActivateMe, and it then
 * schedules DisableMe. The colliders in the list are switched here, while the capsule, agent and
 * body are put away by the shared StandDown.
 */
#include "city/traffic/MTrafficDriver.h"

#include "city/traffic/DriverRunOff.h"
#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void MTrafficDriver::OnEnable() {
  transform()->SetParent(nullptr);
  driver::FireTrigger(*this, "Exit");
}

// Counted from its start, the scream, colliders and agent come at 1 second, the body and the run
// at 3, and DisableMe at 13.
pd::Routine MTrafficDriver::ActivateMe() {
  co_await pd::WaitForSeconds(1.0);
  if (MAudioManager* audio = MAudioManager::Instance.get().get()) {
    if (isMaleGender)
      audio->PlayMenDieAudio();
    else
      audio->PlayWomenDieAudio();
  }
  for (auto& c : colliders)
    if (pd::Collider* col = c.get()) col->SetEnabled(true);
  if (pd::NavMeshAgent* a = agent.get()) a->SetEnabled(true);
  co_await pd::WaitForSeconds(2.0);
  if (!GetComponent<pd::Rigidbody>()) driver::SetCapsule(*this, true);
  rigid = gameObject()->AddComponent<pd::Rigidbody>();
  // Chosen only now, so it is measured from where the figure stands after the waits.
  dest = RandomNavmeshLocation(50.f);
  if (pd::NavMeshAgent* a = agent.get()) {
    a->speed = 1.f;
    a->SetDestination(dest);
  }
  Invoke("DisableMe", 10.f);
}

// StandDown knows only the capsule, so the listed colliders are switched off here first.
void MTrafficDriver::DisableMe() {
  for (auto& c : colliders)
    if (pd::Collider* col = c.get()) col->SetEnabled(false);
  ZirodaController* hub = ZirodaController::manager.get().get();
  driver::StandDown(*this, agent.get(), rigid, hub ? hub->trafficDriverPool.get() : nullptr);
}

pd::Vector3 MTrafficDriver::RandomNavmeshLocation(float radius) { return driver::RandomNavmeshLocation(*this, radius); }

const pd::MethodTable& MTrafficDriver::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {
                                                              {"DisableMe", &MTrafficDriver::DisableMe},
                                                              {"ActivateMe", &MTrafficDriver::StartActivateMe},
                                                          });
  return table;
}

}  // namespace game
