/*
 * Plays the menu's dialog sound when shown, closes on no and quits the application on yes; the
 * sounds are skipped when there is no MenuController.
 */
#include "menus/ExitDialog.h"

#include "menus/MenuController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace game {

void ExitDialog::OnEnable() {
  if (MenuController* m = MenuController::Instance.get().get()) m->OpenDialogAudio();
}

// Deactivating the object lets the next opening run OnEnable, and its sound, again.
void ExitDialog::NoButton() {
  if (MenuController* m = MenuController::Instance.get().get()) m->NextButtonAudio();
  gameObject()->SetActive(false);
}

void ExitDialog::YesButton() { pd::Application::Quit(); }

const pd::MethodTable& ExitDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"NoButton", &ExitDialog::NoButton}, {"YesButton", &ExitDialog::YesButton}});
  return table;
}

}  // namespace game
