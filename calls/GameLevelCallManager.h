#pragma once
// The call-quest dialog. An offer waits `QuestCalledAfter` seconds (three times that after
// a decline), then shows the quest's text with a 10 s countdown "[ 9 ]"; accepting starts the quest
// and switches the mission givers off, declining offers another quest. A countdown that runs out
// hides the dialog and schedules one new offer of the same quest.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class GameLevelCallHandler;

class GameLevelCallManager : public pd::Component {
 public:
  static constexpr float kCountdownSeconds = 10.f;

  pd::Ref<pd::GameObject> QuestDialogDetail;
  pd::Ref<pd::Text> DetailDialogCounterText;
  pd::Ref<pd::Text> DetailOfQuestText;
  float QuestCalledAfter = 30.f;
  pd::Ref<GameLevelCallHandler> QGM;
  pd::ClipRef MessageQuestSOund;  // not used
  int index = 0;
  static inline pd::ClassWide<pd::Ref<GameLevelCallManager>> inst;
  float timeRemaining = kCountdownSeconds;
  bool timerIsRunning = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Offers the quest: the dialog hidden, its text and index taken, shown after QuestCalledAfter.
  void StartQuest(const std::string& text, int questIndex);
  // Text and index only.
  void SetQuest(const std::string& text, int questIndex);
  void YesButtonPressed();
  void ResetQuestDialog();
  // Shows the dialog with the countdown from 10 (the delayed half of an offer).
  void ShowQuestDialog();

  const pd::MethodTable& Methods() const override;

 private:
  void HideDialog();
  int shownSeconds_ = -1;
};

}  // namespace game
