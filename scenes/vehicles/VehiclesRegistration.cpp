// What the vehicles add to the game: the "DriveTest" scene and the parked police car in "MainPlay".
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/vehicles/DriveTestScene.h"
#include "scenes/vehicles/ParkedPoliceCar.h"

namespace game::vehicles {

void Register(GameRegistry& r) {
  r.AddScenePart(kDriveTestScene, "vehicles", BuildDriveTestScene);
  r.AddScenePart(kMainPlayScene, "parked police car", BuildParkedPoliceCar);
}

}  // namespace game::vehicles
