#include "missions/DeathDialogOpener.h"

#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"

namespace game {

pd::Health* DeathDialogOpener::PlayerHealth() const {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* p = hub ? hub->player.get() : nullptr;
  return p ? p->GetComponent<pd::Health>() : nullptr;
}

void DeathDialogOpener::Start() {
  if (pd::Health* h = PlayerHealth()) h->OnDeath.Subscribe(this, &DeathDialogOpener::OnPlayerDied);
}

void DeathDialogOpener::OnDestroy() {
  if (pd::Health* h = PlayerHealth()) h->OnDeath.Unsubscribe(this, &DeathDialogOpener::OnPlayerDied);
}

void DeathDialogOpener::OnPlayerDied(pd::Vector3, pd::Vector3, pd::GameObject*) {
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->isPlayerAlive = false;
  if (MAudioManager* board = MAudioManager::Instance.get().get()) board->PlayerWasted();
  Invoke("OpenDeadDialog", kOpenAfter);
}

void DeathDialogOpener::OpenDeadDialog() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  pd::GameObject* dialog = hub->deadDialog.get();
  if (!dialog) return;
  if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(true);
  dialog->SetActive(true);
  engine().Announce("dialog " + dialog->name);
}

const pd::MethodTable& DeathDialogOpener::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"OpenDeadDialog", &DeathDialogOpener::OpenDeadDialog}});
  return table;
}

}  // namespace game
