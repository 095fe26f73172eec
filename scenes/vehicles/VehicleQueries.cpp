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
#include "vehicles/BikeDriveSource.h"
#include "vehicles/CarDriveSource.h"
#include "vehicles/TankDriveSource.h"
#include "vehicles/TrainDriveSource.h"

namespace game {

namespace {

pd::ClassWide<pd::Ref<VehicleDriveSource>> lastTaken;

const TrafficSlot* SlotOf(VehicleDriveSource* v) {
  if (auto* c = dynamic_cast<CarDriveSource*>(v)) return &c->traffic();
  if (auto* b = dynamic_cast<BikeDriveSource*>(v)) return &b->traffic();
  return nullptr;
}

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

std::string TakeTraffic(pd::Engine& e, const pd::ScriptLine& line, int& frames) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return "no officer in this scene";
  const bool bike = line.words.size() == 2;
  std::vector<VehicleDriveSource*> vehicles;
  e.FindObjectsOfType(vehicles);
  const pd::Vector3 at = officer->transform().position();
  VehicleDriveSource* best = nullptr;
  float bestSq = 0.f;
  for (VehicleDriveSource* v : vehicles) {
    auto* car = dynamic_cast<CarDriveSource*>(v);
    auto* b = dynamic_cast<BikeDriveSource*>(v);
    const bool traffic = bike ? (b && b->isTrafficBike) : (car && car->isTrafficCar);
    if (!traffic || SlotOf(v)->taken()) continue;
    auto* ai = v->GetComponent<pd::VehicleAI>();
    if (!ai || !ai->isEnabled()) continue;
    const float sq = pd::Vector3::SqrDistance(v->transform()->position(), at);
    if (!best || sq < bestSq) best = v, bestSq = sq;
  }
  if (!best) return bike ? "no live traffic bike" : "no live traffic car";
  pd::Transform& car = best->gameObject()->transform();
  const pd::Vector3 door = car.position() - car.right() * (bike ? 1.2f : 2.2f) + pd::Vector3::up() * 0.1f;
  if (auto* loco = officer->GetComponent<pd::CharacterLocomotion>())
    loco->SetPositionAndRotation(door, pd::Quaternion::identity());
  auto* drive = officer->GetComponent<pd::Drive>();
  if (!drive || !drive->StartDriving(best->gameObject())) return "the officer could not get in";
  lastTaken = pd::Ref<VehicleDriveSource>(best);
  e.Announce("took " + best->gameObject()->name + " from traffic");
  frames = 1;
  return {};
}

std::string TakenTraffic(pd::Engine&) {
  VehicleDriveSource* v = lastTaken.get().get();
  const TrafficSlot* slot = v ? SlotOf(v) : nullptr;
  if (!slot) return "none";
  if (slot->taken()) return "slot " + std::to_string(slot->slot()) + " empty";
  TrafficSpawner* s = slot->owner();
  const bool back = s && s->TrafficCar(slot->slot()) == v->GetComponent<pd::VehicleAI>();
  return "slot " + std::to_string(slot->slot()) + (back ? " back" : " lost");
}

}  // namespace

void RegisterVehicleQueries(GameRegistry& r) {
  r.AddQuery("officerIn", [](pd::Engine& e) -> std::string {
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
    pd::IDriveSource* source = officer ? pd::FindDriveSource(officer->transform().parent() ? officer->transform().parent()->gameObject() : nullptr) : nullptr;
    return source ? source->VehicleObject()->name : "none";
  });
  r.AddCommand(
      "takeTraffic", TakeTraffic,
      [](const pd::ScriptLine& l) -> std::string {
        return l.words.size() == 1 || (l.words.size() == 2 && l.words[1] == "bike") ? "" : "takeTraffic [bike]";
      });
}

}  // namespace game
