/*
 * Runs the offer dialog as a small timed cycle. StartQuest stores the offer and schedules
 * ShowQuestDialog, which opens the dialog and starts the countdown that Update runs down.
 * Acceptance hands the stored index to the quest list, a decline asks it for another quest, and a
 * timeout makes it call StartQuest again. At most one showing should be pending, so the paths that
 * end or replace an offer cancel the scheduled one.
 */
#include "calls/GameLevelCallManager.h"

#include <cmath>

#include "calls/GameLevelCallHandler.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "missions/MDealers.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Time.h"

namespace game {

void GameLevelCallManager::OnEnable() { inst = pd::Ref<GameLevelCallManager>(this); }

void GameLevelCallManager::OnDisable() {
  // Clears the shared reference only while it still points here, so a manager enabled later keeps
  // its registration.
  if (inst.get().get() == this) inst = pd::Ref<GameLevelCallManager>();
}

void GameLevelCallManager::HideDialog() {
  if (pd::GameObject* d = QuestDialogDetail.get(); d && d->activeSelf()) d->SetActive(false);
}

void GameLevelCallManager::StartQuest(const std::string& text, int questIndex) {
  HideDialog();
  timerIsRunning = false;
  SetQuest(text, questIndex);
  CancelInvoke("ShowQuestDialog");
  Invoke("ShowQuestDialog", QuestCalledAfter);
}

// Changes text and index together without scheduling anything; the index is what YesButtonPressed
// will start.
void GameLevelCallManager::SetQuest(const std::string& text, int questIndex) {
  if (pd::Text* t = DetailOfQuestText.get()) t->text = text;
  index = questIndex;
}

void GameLevelCallManager::ShowQuestDialog() {
  // An offer due while a job or a radio call runs waits for it to end: tried again later.
  const MGameManager& gm = MGameManager::Instance();
  if (gm.isInMission || gm.isInCall) {
    Invoke("ShowQuestDialog", QuestCalledAfter);
    return;
  }
  timeRemaining = kCountdownSeconds;
  timerIsRunning = true;
  // No countdown second equals -1, so the first Update after opening writes the label even if the
  // number matches the last one shown.
  shownSeconds_ = -1;
  if (pd::GameObject* d = QuestDialogDetail.get()) d->SetActive(true);
}

void GameLevelCallManager::Update() {
  if (!timerIsRunning) return;
  timeRemaining -= pd::Time::deltaTime();
  if (timeRemaining > 0.f) {
    // The whole seconds, truncated: "[ 9 ]" from the first frame after 10. Written only when it
    // changes, so a running countdown costs no text per frame.
    const int seconds = static_cast<int>(timeRemaining);
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      if (pd::Text* t = DetailDialogCounterText.get()) {
        t->text = "[ ";
        t->text += std::to_string(seconds);
        t->text += " ]";
      }
    }
    return;
  }
  // Out of time: the same quest is offered again, once (through the list, after QuestCalledAfter).
  timeRemaining = kCountdownSeconds;
  // Stopped before the list is called, so the next frame cannot time out a second time.
  timerIsRunning = false;
  HideDialog();
  if (GameLevelCallHandler* list = QGM.get()) list->LoadQuest();
}

void GameLevelCallManager::YesButtonPressed() {
  pd::PlayerRecord::SetInt(keys::quest, index);
  timeRemaining = kCountdownSeconds;
  timerIsRunning = false;
  HideDialog();
  // Drops a showing still waiting, which would otherwise open the dialog over the accepted quest.
  CancelInvoke("ShowQuestDialog");
  if (GameLevelCallHandler* list = QGM.get()) list->StartQuestIndex(index);
  if (MDealers* dealers = MDealers::Instance.get().get()) dealers->DeActivateDealers();
}

void GameLevelCallManager::ResetQuestDialog() {
  timeRemaining = kCountdownSeconds;
  timerIsRunning = false;
  HideDialog();
  // LoadNext only replaces the stored offer through SetQuest, so the showing has to be scheduled
  // here, after three times the usual wait.
  if (GameLevelCallHandler* list = QGM.get()) list->LoadNext();
  CancelInvoke("ShowQuestDialog");
  Invoke("ShowQuestDialog", 3.f * QuestCalledAfter);
}

const pd::MethodTable& GameLevelCallManager::Methods() const {
  // Built once on first use and chained to the base table. ShowQuestDialog is listed under the
  // same string that Invoke and CancelInvoke use, so a rename has to change them together.
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"YesButtonPressed", &GameLevelCallManager::YesButtonPressed},
                                      {"ResetQuestDialog", &GameLevelCallManager::ResetQuestDialog},
                                      {"ShowQuestDialog", &GameLevelCallManager::ShowQuestDialog},
                                      {"SetQuest", &GameLevelCallManager::SetQuest}});
  return table;
}

}  // namespace game
