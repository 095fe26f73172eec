/*
 * Registers text queries about the player's vehicles, and one command that puts the officer into a
 * traffic car. The queries read the hub, the train, the tank or the officer's parent object and
 * answer with a short line, including when the thing asked about is absent. The command and
 * "takenTraffic" share lastTaken: the first stores the car, and the second reports what became of
 * its traffic slot.
 */
#include "scenes/vehicles/VehicleQueries.h"

#include <cstdio>
#include <string>
#include <vector>

#include "city/traffic/TrafficSpawner.h"
#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/traffic/VehicleAI.h"
#include "scenes/GameRegistry.h"
#include "platform/vehicle/RailFollower.h"
#include "vehicles/CarDriveSource.h"
#include "vehicles/TankDriveSource.h"
#include "vehicles/TrainDriveSource.h"

namespace game {

namespace {

// Written only after the officer has got in, so a failed attempt leaves the earlier car here.
pd::ClassWide<pd::Ref<CarDriveSource>> lastTaken;

const char* Name(OfficerIn in) {
  switch (in) {
    case OfficerIn::OnFoot: return "OnFoot";
    case OfficerIn::Car: return "Car";
    case OfficerIn::Boat: return "Boat";
    case OfficerIn::Bike: return "Bike";
    case OfficerIn::Flying: return "Flying";
    case OfficerIn::Plane: return "Plane";
  }
  return "OnFoot";
}

// Returns an empty string on success and otherwise the reason it failed. Picks the nearest traffic
// car that is not already taken and whose AI is running, sets the officer beside it and starts
// driving.
std::string TakeTraffic(pd::Engine& e, const pd::ScriptLine&, int& frames) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return "no officer in this scene";
  std::vector<CarDriveSource*> cars;
  e.FindObjectsOfType(cars);
  const pd::Vector3 at = officer->transform().position();
  CarDriveSource* best = nullptr;
  float bestSq = 0.f;
  for (CarDriveSource* c : cars) {
    if (!c->isTrafficCar || c->isTakenFromTraffic()) continue;
    auto* ai = c->GetComponent<pd::VehicleAI>();
    if (!ai || !ai->isEnabled()) continue;
    // Squared distances are enough to find the nearest, and no root is needed.
    const float sq = pd::Vector3::SqrDistance(c->transform()->position(), at);
    if (!best || sq < bestSq) best = c, bestSq = sq;
  }
  if (!best) return "no live traffic car";
  pd::Transform& car = best->gameObject()->transform();
  // A point 2.2 m to the car's left and slightly above its origin. For an unturned car at (10, 0,
  // 5) that is (7.8, 0.1, 5).
  const pd::Vector3 door = car.position() - car.right() * 2.2f + pd::Vector3::up() * 0.1f;
  if (auto* loco = officer->GetComponent<pd::CharacterLocomotion>())
    loco->SetPositionAndRotation(door, pd::Quaternion::identity());
  auto* drive = officer->GetComponent<pd::Drive>();
  if (!drive || !drive->StartDriving(best->gameObject())) return "the officer could not get in";
  lastTaken = pd::Ref<CarDriveSource>(best);
  e.Announce("took " + best->gameObject()->name + " from traffic");
  frames = 1;
  return {};
}

// For slot 3 the answer is "slot 3 empty" while the car is still taken, "slot 3 back" when the
// owner's slot holds this same car's AI again, and "slot 3 lost" when it holds something else or
// the car has no owner. "none" means lastTaken points at no car.
std::string TakenTraffic(pd::Engine&) {
  CarDriveSource* c = lastTaken.get().get();
  if (!c) return "none";
  if (c->isTakenFromTraffic()) return "slot " + std::to_string(c->trafficSlot()) + " empty";
  TrafficSpawner* s = c->trafficOwner();
  const bool back = s && s->TrafficCar(c->trafficSlot()) == c->GetComponent<pd::VehicleAI>();
  return "slot " + std::to_string(c->trafficSlot()) + (back ? " back" : " lost");
}

}  // namespace

void RegisterVehicleQueries(GameRegistry& r) {
  r.AddQuery("officerIn", [](pd::Engine& e) -> std::string {
    // The hub may be null here: the train is asked first and does not need it, and without a hub
    // the answer falls back to "OnFoot".
    ZirodaController* hub = ZirodaController::manager.get().get();
    // The train's cab sets no vehicle flag of the hub.
    if (auto* cab = e.FindObjectOfType<TrainDriveSource>(); cab && cab->isDriven()) return "Train";
    return hub ? Name(hub->officerIn()) : "OnFoot";
  });
  r.AddQuery("tankShots", [](pd::Engine& e) -> std::string {
    auto* tank = e.FindObjectOfType<TankDriveSource>(true);
    return tank ? std::to_string(tank->shotsFired()) : "no tank";
  });
  r.AddQuery("train", [](pd::Engine& e) -> std::string {
    auto* train = e.FindObjectOfType<pd::RailFollower>();
    if (!train) return "no train";
    char line[96];
    // Being driven is tested first, so a train the officer has halted reads "driven", not
    // "standing". A typical line is "at 120 m, 9.5 m/s, running"; snprintf cuts a longer one to
    // fit the buffer.
    std::snprintf(line, sizeof line, "at %.0f m, %.1f m/s, %s", static_cast<double>(train->position),
                  static_cast<double>(train->speed),
                  train->canControl ? "driven" : (train->isStopped() ? "standing" : "running"));
    return line;
  });
  r.AddQuery("vehiclesOut", [](pd::Engine&) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    if (!hub) return "no hub";
    return "cars " + std::to_string(hub->spawnedPlayerCars) + " helis " + std::to_string(hub->spawnedHeliCount) +
           " boats " + std::to_string(hub->spawnedBoatCount) + " planes " + std::to_string(hub->spawnedPlaneCount) +
           " jetpacks " + std::to_string(hub->spawnedJetPacks);
  });
  r.AddQuery("takenTraffic", TakenTraffic);
  r.AddQuery("officerVehicle", [](pd::Engine&) -> std::string {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    // Starts from the object the officer is attached to rather than from the hub's vehicle flags.
    // An officer without a parent passes null.
    pd::IDriveSource* source = officer ? pd::FindDriveSource(officer->transform().parent() ? officer->transform().parent()->gameObject() : nullptr) : nullptr;
    return source ? source->VehicleObject()->name : "none";
  });
  // The command's own name counts as the first word, so one word means no arguments. "takeTraffic
  // now" has two and gets the usage text back; an empty string accepts the line.
  r.AddCommand(
      "takeTraffic", TakeTraffic,
      [](const pd::ScriptLine& l) -> std::string { return l.words.size() == 1 ? "" : "takeTraffic (no words)"; });
}

}  // namespace game
