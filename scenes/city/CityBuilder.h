#pragma once
// Builds the static city into the scene being built: every entry of the city content becomes a
// named object with a ShapeRenderer (so the front end can draw it); solid ones get BoxColliders on
// the "Default" layer, the sea a trigger on "Water"; walkable surfaces and blocking buildings are
// navigation sources, so the nav mesh is built when the scene has loaded. Spawn points are named
// empty objects under "SpawnPoints"; the train line's path is "TrainLine/RailPoint_NN".
#include "scenes/ScenePart.h"

namespace game {

struct CityContent;

// Returns the city's root object ("City").
pd::GameObject* BuildCityStatic(pd::Engine& engine, const CityContent& city);
// "CityOnly": just the static city of content/city/city.json.
void BuildCityOnlyScene(pd::Engine& engine);
// The city's part of "MainPlay": the static city, or a plain ground when its content cannot be read.
void BuildMainPlayCity(pd::Engine& engine);

}  // namespace game
