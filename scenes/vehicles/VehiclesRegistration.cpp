// What the vehicles add to the game: the "DriveTest" scene, the parked police car and the player's
// vehicles (pools, spawn points, spawners, flying HUD) in "MainPlay".
#include "core/GameLayers.h"
#include "platform/physics/Physics.h"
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
  r.AddEngineSetup([](pd::Engine&) {
    // Spawn points are found by the spawners' overlap queries only: nothing touches them.
    for (Layer l : {Layer::CarSpawnPoint, Layer::HeliSpawnPoint, Layer::BoatSpawnPoint, Layer::PlaneSpawnPoint,
                    Layer::JetPackSpawnPoint})
      for (int other = 0; other < pd::Physics::kLayers; ++other)
        pd::Physics::IgnoreLayerCollision(LayerNumber(l), other, true);
  });
}

}  // namespace game::vehicles
