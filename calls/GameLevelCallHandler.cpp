/*
 * Keeps the place in a list of quest objects and feeds their texts to the dialog manager. A new
 * offer goes through LoadQuest, a replacement after a decline through LoadNext, and acceptance
 * comes back as StartQuestIndex. Only acceptance and a win move previousIndex on purpose;
 * LoadQuest merely wraps it into the list.
 */
#include "calls/GameLevelCallHandler.h"

#include "calls/GameLevelCallManager.h"
#include "calls/ILevelGetData.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace game {

namespace {
const std::string kNoText;

// C++ keeps the sign of the dividend in %, so n is added before the second one: Wrap(-1, 5) is 4
// and Wrap(5, 5) is 0. An empty list gives 0.
int Wrap(int i, int n) { return n > 0 ? ((i % n) + n) % n : 0; }
}  // namespace

ILevelGetData* GameLevelCallHandler::QuestData(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= Quest.size()) return nullptr;
  pd::GameObject* go = Quest[static_cast<size_t>(i)].get();
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* q = dynamic_cast<ILevelGetData*>(c.get())) return q;
  return nullptr;
}

void GameLevelCallHandler::Start() { LoadQuest(); }

void GameLevelCallHandler::LoadQuest() {
  if (Quest.empty()) return;
  // After the last quest of the list is won the offers start again at the first.
  previousIndex = Wrap(previousIndex, static_cast<int>(Quest.size()));
  ILevelGetData* q = QuestData(previousIndex);
  if (GameLevelCallManager* m = QDM.get()) m->StartQuest(q ? q->GetMissionData() : kNoText, previousIndex);
}

void GameLevelCallHandler::LoadNext() {
  const int n = static_cast<int>(Quest.size());
  if (n == 0) return;
  int next = 0;
  if (n > 1) {
    // Uniform over the others: one draw, never the current one.
    const int current = Wrap(previousIndex, n);
    // The upper bound is exclusive. With n = 4 and current = 1 the draw is 0, 1 or 2, and the
    // shift turns these into 0, 2 and 3.
    next = pd::Random::Range(0, n - 1);
    if (next >= current) ++next;
  }
  ILevelGetData* q = QuestData(next);
  if (GameLevelCallManager* m = QDM.get()) m->SetQuest(q ? q->GetMissionData() : kNoText, next);
}

void GameLevelCallHandler::StartQuestIndex(int questIndex) {
  if (questIndex < 0 || static_cast<size_t>(questIndex) >= Quest.size()) return;
  // The callback object is set before activation, so the quest already has it when it wakes.
  if (ILevelGetData* q = QuestData(questIndex)) q->SetCallBackFunctoion(gameObject());
  if (pd::GameObject* go = Quest[static_cast<size_t>(questIndex)].get()) go->SetActive(true);
  previousIndex = questIndex;
}

void GameLevelCallHandler::ActivateWinscreen() {
  if (pd::GameObject* w = LevelComplete.get()) {
    w->SetActive(true);
    // A second win while the screen is up restarts the full display time instead of being cut
    // short by the first timer.
    CancelInvoke("HideWinscreen");
    Invoke("HideWinscreen", kWinScreenSeconds);
  }
  // May step past the end: with three quests, 2 becomes 3, which LoadQuest wraps to 0.
  previousIndex += 1;
}

void GameLevelCallHandler::HideWinscreen() {
  if (pd::GameObject* w = LevelComplete.get()) w->SetActive(false);
}

const pd::MethodTable& GameLevelCallHandler::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"LoadQuest", &GameLevelCallHandler::LoadQuest},
                                      {"StartQuestIndex", &GameLevelCallHandler::StartQuestIndex},
                                      {"LoadNext", &GameLevelCallHandler::LoadNext},
                                      {"ActivateWinscreen", &GameLevelCallHandler::ActivateWinscreen},
                                      {"CallBackLevelComplete", &GameLevelCallHandler::CallBackLevelComplete},
                                      {"HideWinscreen", &GameLevelCallHandler::HideWinscreen}});
  return table;
}

}  // namespace game
