#pragma once
// The navigation aids' part of "MainPlay": the large map over the city with its close button and
// the HUD's map button, the destination marker and its HUD icon, the map route line, the route
// guide's line on the hub's guidePath, the map markers and the HUD minimap. Built after the core
// part (it wires into the hub and the player controls).
#include "scenes/ScenePart.h"
#include "scenes/navigation/MapContent.h"

namespace game {

void BuildMainPlayMap(pd::Engine& e);
// The template of the hub's screen indicators, in the content's colours and size.
pd::GameObject* BuildContentScreenIndicator(pd::Engine& e);

}  // namespace game
