#pragma once
// The station's scenes and parts: the "PoliceStation" interior, its part of "MainPlay" (the door,
// the tutorial job and its end at the forecourt) and the tutorial's police car.
#include "scenes/ScenePart.h"

namespace game {

inline constexpr const char* kPoliceStationScene = "PoliceStation";
inline constexpr const char* kTutorialPoliceCar = "TutorialPoliceCar";

void BuildPoliceStationScene(pd::Engine& engine);
void BuildMainPlayStation(pd::Engine& engine);
// The tutorial's police car: a police car the officer gets into, tagged as the player's police car,
// whose loss fails the tutorial.
pd::GameObject* BuildTutorialPoliceCar(pd::Engine& engine);

}  // namespace game
