// What police duty adds to the game: the arrest bars of the city's HUD, the pursuit job kinds
// (chase, complaint, stolen car) with the templates their jobs make, the runner's `chase`, and the
// police response (the hunt, its cars and crews, the wanted stars, the escape circle) with its
// queries.
#include <cstdio>

#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/ChaseMission.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "police/BustMe.h"
#include "police/MPoliceController.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/police/BustBars.h"
#include "scenes/police/StationPoliceCars.h"
#include "scenes/police/PoliceResponse.h"
#include "scenes/police/PursuitDriver.h"
#include "scenes/police/PursuitJobs.h"

namespace game::police {

namespace {

pd::GameObject* ChaseTarget(pd::Engine& e);

// chase KMH: the car the officer drives goes after the running chase's first target with its AI
// driver (at most KMH km/h), along the suspect's streets until it is close.
std::string Chase(pd::Engine& e, const pd::ScriptLine& l, int&) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* car = hub && hub->carCamera ? hub->carCamera->playerCar.get() : nullptr;
  if (!hub || !hub->isPlayerInCar || !car) return "the officer is not driving";
  pd::GameObject* target = ChaseTarget(e);
  if (!target) return "no chase is running";
  double speed = 0;
  pd::ParseNumber(l.words[1], speed);
  auto* ai = car->GetComponent<pd::CarAIController>();
  if (!ai) ai = car->AddComponent<pd::CarAIController>();
  ai->mode = pd::CarAIController::Mode::ChaseTarget;  // the driver picks its way on the first step
  ai->maxSpeed = static_cast<float>(speed);
  ai->stopDistance = 8.f;  // on its tail, inside its bust volume, without ramming it
  ai->SetEnabled(true);
  auto* driver = car->GetComponent<PursuitDriver>();
  if (!driver) driver = car->AddComponent<PursuitDriver>();
  driver->target = pd::Ref<pd::GameObject>(target);
  driver->ai = pd::Ref<pd::CarAIController>(ai);
  return "";
}

// "off", or the hunt's stars, its cars there and its crew members out.
std::string HuntState(pd::Engine&) {
  MPoliceController* hunt = MPoliceController::Instance.get().get();
  if (!hunt || !hunt->isActiveAndEnabled()) return "off";
  int crew = 0;
  for (const auto& m : hunt->activeCrew)
    if (m) ++crew;
  return "stars " + std::to_string(hunt->activeStar) + " cars " + std::to_string(hunt->liveCars()) + " crew " +
         std::to_string(crew);
}

// The running chase's first target, or nullptr.
pd::GameObject* ChaseTarget(pd::Engine& e) {
  std::vector<ChaseMission*> all;
  e.FindObjectsOfType<ChaseMission>(all, false);
  for (ChaseMission* c : all)
    if (c->isActiveAndEnabled() && !c->cars.empty()) return c->cars[0].get();
  return nullptr;
}

}  // namespace

void Register(GameRegistry& r) {
  // The chase bust's fill (0..1) on the running chase's target, "" when no chase runs.
  r.AddQuery("bustingProgress", [](pd::Engine& e) -> std::string {
    pd::GameObject* target = ChaseTarget(e);
    BustMe* bust = target ? target->GetComponent<BustMe>() : nullptr;
    return bust ? std::to_string(bust->bustingProgress) : std::string();
  });
  // Metres from the officer to the running chase's target, "" when no chase runs.
  r.AddQuery("chaseDistance", [](pd::Engine& e) -> std::string {
    pd::GameObject* target = ChaseTarget(e);
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    if (!target || !officer) return {};
    return std::to_string(
        static_cast<int>((target->transform().position() - officer->transform().position()).magnitude()));
  });
  r.AddScenePart(kMainPlayScene, "bust bars", BuildBustBars);
  r.AddScenePart(kMainPlayScene, "police response", BuildPoliceResponse);
  r.AddScenePart(kMainPlayScene, "station police cars", BuildStationPoliceCars);
  AddPoliceResponseTemplates(r);
  r.AddQuery("hunt", HuntState);
  // The good cop share of the cop meter (0..1), two decimals.
  r.AddQuery("copMeter", [](pd::Engine&) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    if (!hub) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", hub->goodCopValue());
    return text;
  });
  r.AddJobKind(ChaseJobKind());
  r.AddJobKind(ComplaintJobKind());
  r.AddJobKind(StolenCarJobKind());
  AddPursuitTemplates(r);
  r.AddCommand("chase", Chase, [](const pd::ScriptLine& l) {
    double d;
    return l.words.size() == 2 && pd::ParseNumber(l.words[1], d) ? "" : "chase KMH";
  });
}

}  // namespace game::police
