#pragma once
// "DriveTest": the static city with the officer's police car parked at the police station spawn
// marker, for driving scripts and the vehicle benchmark.
#include "scenes/ScenePart.h"

namespace game {

inline constexpr const char* kDriveTestScene = "DriveTest";
// Name of the car the scene places (scripts call it by name).
inline constexpr const char* kDriveTestCar = "policeCar";

void BuildDriveTestScene(pd::Engine& engine);

}  // namespace game
