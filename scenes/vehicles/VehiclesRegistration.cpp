// What the vehicles add to the game: the "DriveTest" scene, the parked police car and the player's
// vehicles (pools, spawn points, spawners, flying HUD) in "MainPlay".
#include "platform/vehicle/VehicleDefs.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/vehicles/DriveTestScene.h"
#include "scenes/vehicles/ParkedPoliceCar.h"
#include "scenes/vehicles/PlayerVehicles.h"
#include "scenes/vehicles/VehicleQueries.h"

namespace game::vehicles {

void Register(GameRegistry& r) {
  // The physical make-up of every vehicle the factory builds in this run.
  r.AddEngineSetup([](pd::Engine& e) { pd::VehicleDefs::Install(e, content::Load<pd::VehicleDefs>("vehicles/tuning.json")); });
  r.AddScenePart(kDriveTestScene, "vehicles", BuildDriveTestScene);
  r.AddScenePart(kMainPlayScene, "parked police car", BuildParkedPoliceCar);
  r.AddScenePart(kMainPlayScene, "player vehicles", BuildPlayerVehicles);
  RegisterVehicleQueries(r);
}

}  // namespace game::vehicles
