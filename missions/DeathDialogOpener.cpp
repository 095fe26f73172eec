/*
 * Listens to the player's death event from Start to OnDestroy. A death switches on the officer's
 * fall at once and schedules OpenDeadDialog, which fetches the hub and its dialog afresh when the
 * delay is over.
 */
#include "missions/DeathDialogOpener.h"

#include "core/ZirodaController.h"
#include "pedestrians/DeadPlayerAnimator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"

namespace game {

// Walks from hub to player to Health and gives nullptr at the first missing link; Start and
// OnDestroy then do nothing.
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
  // His fall (the hub told, his abilities stopped, the jingle, his death pose) is the officer's
  // own DeadPlayerAnimator, which every officer carries.
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (auto* fall = officer ? officer->GetComponent<DeadPlayerAnimator>() : nullptr) fall->SetEnabled(true);
  // The dialog is scheduled even when no fall animator was found. The string has to match the name
  // listed in Methods().
  Invoke("OpenDeadDialog", kOpenAfter);
}

void DeathDialogOpener::OpenDeadDialog() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  pd::GameObject* dialog = hub->deadDialog.get();
  if (!dialog) return;
  // MDeadDialog switches this canvas off when it closes, so it has to be switched on again for
  // each death.
  if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(true);
  dialog->SetActive(true);
  engine().Announce("dialog " + dialog->name);
}

const pd::MethodTable& DeathDialogOpener::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"OpenDeadDialog", &DeathDialogOpener::OpenDeadDialog}});
  return table;
}

}  // namespace game
