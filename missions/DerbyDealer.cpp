/*
 * Shows the start dialog while a collider tagged Player is in the volume and hides it on leaving.
 * StartButton and TriggerMission share one path, which turns on the dialog canvas and then reaches
 * LoadLevel by name.
 */
#include "missions/DerbyDealer.h"

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/SceneLoader.h"

namespace game {

void DerbyDealer::OnTriggerEnter(pd::Collider* other) {
  // Other tags, a null collider and an unset dialog are passed over quietly.
  if (other && other->CompareTag("Player"))
    if (pd::GameObject* d = derbyStartDialog.get()) d->SetActive(true);
}

void DerbyDealer::OnTriggerExit(pd::Collider* other) {
  if (other && other->CompareTag("Player"))
    if (pd::GameObject* d = derbyStartDialog.get()) d->SetActive(false);
}

void DerbyDealer::TriggerMission() {
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(true);
  // Outside the hub check, so the arena loads even without a hub or canvas. The name must stay in
  // step with Methods().
  Invoke("LoadLevel", 1.f);
}

void DerbyDealer::LoadLevel() { pd::SceneLoader::Load(kArenaScene); }

const pd::MethodTable& DerbyDealer::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"StartButton", &DerbyDealer::StartButton},
                                                             {"TriggerMission", &DerbyDealer::TriggerMission},
                                                             {"LoadLevel", &DerbyDealer::LoadLevel}});
  return table;
}

}  // namespace game
