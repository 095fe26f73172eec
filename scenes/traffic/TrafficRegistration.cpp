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
  r.AddQuery("trafficGivingWay", [](pd::Engine& e) { return TrafficGivingWay(e); });
  r.AddCommand("trafficAhead", TrafficAhead, [](const pd::ScriptLine& l) {
    double d;
    return l.words.size() == 2 && pd::ParseNumber(l.words[1], d) ? "" : "trafficAhead METRES";
  });
}

}  // namespace game::traffic
