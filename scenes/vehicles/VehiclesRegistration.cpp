// What the vehicles add to the game: the "DriveTest" scene, the parked police car and the player's
// vehicles (pools, spawn points, spawners, flying HUD) in "MainPlay".
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/vehicles/DriveTestScene.h"
#include "scenes/vehicles/ParkedPoliceCar.h"
#include "scenes/vehicles/PlayerVehicles.h"
#include "scenes/vehicles/VehicleQueries.h"

namespace game::vehicles {

void Register(GameRegistry& r) {
  r.AddScenePart(kDriveTestScene, "vehicles", BuildDriveTestScene);
  r.AddScenePart(kMainPlayScene, "parked police car", BuildParkedPoliceCar);
  r.AddScenePart(kMainPlayScene, "player vehicles", BuildPlayerVehicles);
  RegisterVehicleQueries(r);
}

}  // namespace game::vehicles
