// What the mission frame adds to the game: its part of "MainPlay" (the givers, the countdown and
// every mission dialog), the goal-marker job kind with its marker's template, and the query of
// the giver whose job runs.
#include "core/ZirodaController.h"
#include "missions/GoalMarkerJob.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/missions/MissionScenePart.h"

namespace game::missions {

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "missions", BuildMainPlayMissions);
  r.AddTemplate(GoalMarkerJob::kMarkerTemplate, BuildGoalMarker);
  r.AddJobKind(GoalMarkerJob::Kind());
  r.AddQuery("activeGiver", [](pd::Engine&) {
    ZirodaController* hub = ZirodaController::manager.get().get();
    return hub ? hub->currentActiveMisson : std::string();
  });
}

}  // namespace game::missions
