#pragma once
// The vehicles' readings and commands for scripts:
//   query officerIn      what the officer is in: OnFoot, Car, Boat, Bike, Flying or Plane
//   query vehiclesOut    the hub's live counts: "cars 5 helis 1 boats 0 planes 0 jetpacks 2"
//   query takenTraffic   the traffic car last taken: "none", "slot N empty" (taken out of traffic)
//                        or "slot N back" (given back to the same slot)
//   takeTraffic          the officer steps beside the nearest live traffic car and gets in
namespace game {

class GameRegistry;

void RegisterVehicleQueries(GameRegistry& r);

}  // namespace game
