// What the station adds to the game: the "PoliceStation" scene, its part of "MainPlay" (the door and
// the tutorial job), the tutorial's police car and the readings scripts check.
#include <string>

#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "navigation/ScreenIndicator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/station/StationScenes.h"
#include "station/PoliceStationExit.h"

namespace game::station {

void Register(GameRegistry& r) {
  r.AddScenePart(kPoliceStationScene, "station", BuildPoliceStationScene);
  r.AddScenePart(kMainPlayScene, "station", BuildMainPlayStation);
  r.AddTemplate(kTutorialPoliceCar, BuildTutorialPoliceCar);

  // The station guard: "salute" while he salutes, else "stand"; empty outside the station.
  r.AddQuery("stationGuard", [](pd::Engine& e) -> std::string {
    pd::GameObject* guard = e.Find("StationGuard");
    auto* anim = guard ? guard->GetComponent<pd::Animator>() : nullptr;
    if (!anim) return "";
    return anim->GetBool("salute") ? "salute" : "stand";
  });
  // How many interstitial adverts were asked for since the officer came into the station.
  r.AddQuery("stationInterstitials", [](pd::Engine& e) -> std::string {
    pd::GameObject* exit = e.Find("PoliceStationExit");
    auto* way = exit ? exit->GetComponent<PoliceStationExit>() : nullptr;
    return way ? std::to_string(way->interstitialsThisVisit()) : "";
  });
  // The running job's kind ("IntroMission" during the tutorial).
  r.AddQuery("missionType", [](pd::Engine&) { return MGameManager::Instance().MissionType; });
  // The object the newest screen indicator marks; empty when there is none.
  r.AddQuery("indicatorTarget", [](pd::Engine&) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* ind = hub ? hub->lastIndicator() : nullptr;
    auto* aim = ind ? ind->GetComponent<ScreenIndicator>() : nullptr;
    pd::GameObject* target = aim ? aim->target.get() : nullptr;
    return target ? target->name : std::string();
  });
}

}  // namespace game::station
