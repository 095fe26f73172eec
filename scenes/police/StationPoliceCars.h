#pragma once
// The officer's own police cars at the station: one for each car of the car screen, each styled as
// that car and fitted with its siren. The first is the car the city parks beside the officer's
// start; the others wait hidden until the PoliceCarSpawner puts the chosen one on the spot.
#include "scenes/ScenePart.h"

namespace game {

// Where the chosen car waits; the menus move it beside the spawn point the officer starts at.
inline constexpr const char* kPoliceCarSpawnPoint = "policeCarSpawnPoint";

void BuildStationPoliceCars(pd::Engine& engine);

}  // namespace game
