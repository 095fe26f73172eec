/*
 * Forwards the offer dialog's buttons to the GameLevelCallManager in QDM and does nothing while
 * that reference is empty.
 */
#include "calls/LevelStartDialogHandler.h"

#include "calls/GameLevelCallManager.h"

namespace game {

void LevelStartDialogHandler::ContinueClicked() {
  if (GameLevelCallManager* m = QDM.get()) m->YesButtonPressed();
}

void LevelStartDialogHandler::AbordClicked() {
  if (GameLevelCallManager* m = QDM.get()) m->ResetQuestDialog();
}

void LevelStartDialogHandler::SetDialog(const std::string& text) {
  if (pd::Text* t = DetailText.get()) t->text = text;
}

// Built on the first call and shared by the instances, with the base class's table as its parent.
// The strings are the names callers use, so a renamed method must keep its entry here.
const pd::MethodTable& LevelStartDialogHandler::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"ContinueClicked", &LevelStartDialogHandler::ContinueClicked},
                                      {"AbordClicked", &LevelStartDialogHandler::AbordClicked},
                                      {"SetDialog", &LevelStartDialogHandler::SetDialog},
                                      {"ShowRewardedAd", &LevelStartDialogHandler::ShowRewardedAd}});
  return table;
}

}  // namespace game
