#pragma once
// The city's edge in "MainPlay": barriers along the land's edges and round the sea, and the catch
// volume under the whole map whose WorldEdge puts fallen vehicles and the officer back on a road.
#include "scenes/ScenePart.h"

namespace game {

struct CityContent;

// Returns the "WorldEdge" object.
pd::GameObject* BuildWorldEdge(pd::Engine& engine, const CityContent& city);
// The scene part: the edge of content/city/city.json (nothing when the city cannot be read).
void BuildMainPlayWorldEdge(pd::Engine& engine);

}  // namespace game
