// What the radio calls add to the game: their part of "MainPlay" (the radio panel, the story
// missions it starts, the call-quest dialog and the quests), the templates the quests spawn and
// the runner's queries of the radio and the running quest.
#include "calls/GameLevelCallHandler.h"
#include "calls/GameLevelCallManager.h"
#include "calls/ShootingLevelHandler.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "scenes/GameRegistry.h"
#include "scenes/calls/CallsContent.h"
#include "scenes/calls/CallsScenePart.h"
#include "scenes/core/CoreScenes.h"

namespace game::calls {

namespace {

ShootingLevelHandler* RunningQuest() {
  ShootingLevelHandler* q = ShootingLevelHandler::inst.get().get();
  return q && q->isActiveAndEnabled() ? q : nullptr;
}

}  // namespace

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "calls", BuildMainPlayCalls);
  r.AddTemplate(CallsContent::kSuspectTemplate, BuildAsyncSuspectCar);
  r.AddTemplate(CallsContent::kGoatTemplate, BuildGoat);
  // "quest": the running call quest as "NAME state S wave W enemies N", or "none".
  r.AddQuery("quest", [](pd::Engine&) -> std::string {
    ShootingLevelHandler* q = RunningQuest();
    if (!q) return "none";
    return q->gameObject()->name + " state " + std::to_string(q->stateHandler) + " wave " +
           std::to_string(q->CurrentWave) + " enemies " + std::to_string(q->TotalEnemyCounter);
  });
  // "questOffer": the index of the quest the dialog offers (or will offer next).
  r.AddQuery("questOffer", [](pd::Engine&) -> std::string {
    GameLevelCallManager* m = GameLevelCallManager::inst.get().get();
    return m ? std::to_string(m->index) : "none";
  });
  // "radioTimer": the radio's count of spawn cycles without a call, and the count it rings at.
  r.AddQuery("radioTimer", [](pd::Engine&) -> std::string {
    const MGameManager& gm = MGameManager::Instance();
    return std::to_string(gm.radioTimer) + " of " + std::to_string(gm.maxRadioWait);
  });
}

}  // namespace game::calls
