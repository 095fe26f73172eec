#pragma once
// The list of call quests. It offers `Quest[previousIndex]` through its dialog, offers
// another one at random after a decline, starts the accepted one and, when a quest is won, shows
// the win screen and moves on to the next quest of the list (round to the first after the last).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameLevelCallManager;
class ILevelGetData;

class GameLevelCallHandler : public pd::Component {
 public:
  static constexpr float kWinScreenSeconds = 4.f;

  std::vector<pd::Ref<pd::GameObject>> Quest;
  pd::Ref<GameLevelCallManager> QDM;
  int previousIndex = 0;
  int oldquest = 0;
  int a = 0;  // not used
  pd::Ref<pd::GameObject> LevelComplete;

  void Start() override;

  // Offers the current quest (previousIndex, wrapped into the list).
  void LoadQuest();
  // Takes another quest at random for the next offer: any but the current one; with one quest, that one.
  void LoadNext();
  void StartQuestIndex(int questIndex);
  void ActivateWinscreen();
  void CallBackLevelComplete() { LoadQuest(); }
  void HideWinscreen();

  // The quest component of the quest at `i`, nullptr when there is none.
  ILevelGetData* QuestData(int i) const;

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
