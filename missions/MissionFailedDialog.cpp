/*
 * Ends a failed mission as the dialog opens and puts the dialog away afterwards. Enabling the
 * object does the first half: it drops the mission state, raises OnMissionFailed and reports the
 * failure with the record's job number. DisableMe does the second half and switches the dialog's
 * own object off last.
 */
#include "missions/MissionFailedDialog.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/sdk/Attribution.h"

namespace game {

void MissionFailedDialog::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  // Cleared before the event, so a listener that asks the game manager already finds no mission
  // running.
  gm.isInMission = false;
  OnMissionFailed.Raise();
  gm.ResetAllValues();
  if (pd::GameObject* t = timer.get()) t->SetActive(false);
  int number = pd::PlayerRecord::GetInt(keys::M_Num);
  if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get()) hub->LogEvent("Failed_" + std::to_string(number));
  pd::Attribution::TrackCustomEvent("Failed", {{"Failed", static_cast<long long>(number)}});
}

void MissionFailedDialog::DisableMe() {
  // The default text goes back in, so one failure's message does not linger into the next opening.
  if (pd::Text* t = message.get()) t->text = kDefaultMessage;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) {
    if (pd::GameObject* c = hub->canvasDialog.get()) c->SetActive(false);
    // The canvas this dialog stands on goes too, or it stays up empty over the city.
    if (pd::GameObject* c = hub->dialogCanvas.get()) c->SetActive(false);
  }
  gameObject()->SetActive(false);
}

const pd::MethodTable& MissionFailedDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"DisableMe", &MissionFailedDialog::DisableMe}});
  return table;
}

}  // namespace game
