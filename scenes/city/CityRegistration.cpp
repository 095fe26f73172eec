// What the city adds to the game: the "CityOnly" scene and the static city under "MainPlay".
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/WorldEdgeBuilder.h"
#include "scenes/core/CoreScenes.h"

namespace game::city {

void Register(GameRegistry& r) {
  r.AddScenePart("CityOnly", "city", BuildCityOnlyScene);
  r.AddScenePart(kMainPlayScene, "city", BuildMainPlayCity);
  r.AddScenePart(kMainPlayScene, "worldEdge", BuildMainPlayWorldEdge);
}

}  // namespace game::city
