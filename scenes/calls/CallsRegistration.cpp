// What the radio calls add to the game: their part of "MainPlay" (the radio panel, the story
// missions it starts, the call-quest dialog and the quests), the templates the quests spawn, the
// runner's `questchase` and the queries of the running quest.
#include "calls/GameLevelCallHandler.h"
#include "calls/GameLevelCallManager.h"
#include "calls/ShootingLevelHandler.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/GameRegistry.h"
#include "scenes/calls/CallsContent.h"
#include "scenes/calls/CallsScenePart.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/police/PursuitDriver.h"

namespace game::calls {

namespace {

ShootingLevelHandler* RunningQuest() {
  ShootingLevelHandler* q = ShootingLevelHandler::inst.get().get();
  return q && q->isActiveAndEnabled() ? q : nullptr;
}

// questchase KMH: the car the officer drives goes after the running car-chase quest's suspect
// with its AI driver (at most KMH km/h), along the suspect's route until it is close.
std::string QuestChase(pd::Engine&, const pd::ScriptLine& l, int&) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* car = hub && hub->carCamera ? hub->carCamera->playerCar.get() : nullptr;
  if (!hub || !hub->isPlayerInCar || !car) return "the officer is not driving";
  ShootingLevelHandler* quest = RunningQuest();
  pd::GameObject* target = quest ? quest->SuspectCar() : nullptr;
  if (!target) return "no car-chase quest is running";
  double speed = 0;
  pd::ParseNumber(l.words[1], speed);
  auto* ai = car->GetComponent<pd::CarAIController>();
  if (!ai) ai = car->AddComponent<pd::CarAIController>();
  ai->mode = pd::CarAIController::Mode::ChaseTarget;
  ai->maxSpeed = static_cast<float>(speed);
  ai->stopDistance = 8.f;
  ai->SetEnabled(true);
  auto* driver = car->GetComponent<PursuitDriver>();
  if (!driver) driver = car->AddComponent<PursuitDriver>();
  driver->target = pd::Ref<pd::GameObject>(target);
  driver->ai = pd::Ref<pd::CarAIController>(ai);
  return "";
}

}  // namespace

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "calls", BuildMainPlayCalls);
  r.AddTemplate(CallsContent::kSuspectTemplate, BuildAsyncSuspectCar);
  r.AddTemplate(CallsContent::kGoatTemplate, BuildGoat);
  r.AddCommand("questchase", QuestChase, [](const pd::ScriptLine& l) {
    double d;
    return l.words.size() == 2 && pd::ParseNumber(l.words[1], d) ? "" : "questchase KMH";
  });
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
