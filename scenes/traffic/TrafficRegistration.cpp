// What the traffic adds to the game: its templates, its part of "MainPlay" and the readings of
// live traffic near the officer.
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/traffic/TrafficScene.h"

namespace game::traffic {

void Register(GameRegistry& r) {
  RegisterTrafficTemplates(r);
  r.AddScenePart(kMainPlayScene, "traffic", BuildMainPlayTraffic);
  r.AddQuery("traffic", [](pd::Engine& e) { return TrafficCountNearOfficer(e); });
  r.AddQuery("trafficOverlaps", [](pd::Engine& e) { return TrafficOverlaps(e); });
}

}  // namespace game::traffic
