#pragma once
// The city's traffic in "MainPlay": the lane manager on the city's lanes, the traffic volumes, the
// vehicle and walker spawners on the hub's `trafficSpawner`, and the templates they pool.
#include <string>

#include "scenes/ScenePart.h"

namespace pd {
struct ScriptLine;
struct TrafficSiren;
}  // namespace pd

namespace game {

class GameRegistry;

void BuildMainPlayTraffic(pd::Engine& e);
// The sirens the city's traffic gives way to: the officer's police car with its siren on and the
// hunt's cars while they chase him. Writes up to `max` and returns how many.
int MainPlaySirens(pd::TrafficSiren* out, int max);
// Every traffic template: the kinds of traffic.json, the wrecks and the one-shot wreck.
void RegisterTrafficTemplates(GameRegistry& r);
// "vehicles N walkers M": live traffic vehicles and walkers within 150 m of the officer.
std::string TrafficCountNearOfficer(pd::Engine& e);
// Pairs of live vehicles whose bodies overlap now: "0" in sound traffic, else the count and the
// first pair with their places.
std::string TrafficOverlaps(pd::Engine& e);
// trafficAhead METRES: a parked traffic vehicle put live on the lane the officer (or what he drives)
// heads along, METRES ahead of him.
std::string TrafficAhead(pd::Engine& e, const pd::ScriptLine& l, int&);
// How many live vehicles have pulled over to the kerb for a siren now.
std::string TrafficGivingWay(pd::Engine& e);

}  // namespace game
