#include "scenes/police/StationPoliceCars.h"

#include "core/RecordKeys.h"
#include "menus/MenuContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/MyPoliceCar.h"
#include "police/PoliceCarSpawner.h"
#include "scenes/police/OfficerSiren.h"
#include "scenes/vehicles/ParkedPoliceCar.h"
#include "vehicles/CarDriveSource.h"

namespace game {

namespace {

void Style(pd::GameObject* car, const MenuCar& as) {
  if (auto* v = car->GetComponent<pd::WheeledVehicle>()) v->maxSpeed = as.maxSpeed;
  if (auto* body = car->GetComponent<pd::Rigidbody>()) body->mass = as.mass;
  if (auto* look = car->GetComponent<pd::ShapeRenderer>()) look->color = as.color;
}

void Fit(pd::Engine& e, pd::GameObject* car) {
  car->AddComponent<MyPoliceCar>();
  FitPoliceSiren(e, car);
}

}  // namespace

void BuildStationPoliceCars(pd::Engine& e) {
  pd::GameObject* parked = e.Find(kParkedPoliceCar);
  if (!parked || !parked->GetComponent<CarDriveSource>()) {
    pd::Log::Warning("police: the city parks no police car; no station cars");
    return;
  }
  const MenuContent menu = MenuContent::Load();
  pd::Engine::BuildScope scope(e);
  pd::GameObject* spot = e.CreateObject(kPoliceCarSpawnPoint);
  spot->transform().SetPositionAndRotation(parked->transform().position(), parked->transform().rotation());
  auto* spawner = e.CreateObject("PoliceCarSpawner")->AddComponent<PoliceCarSpawner>();
  spawner->spawnPoint = pd::Ref<pd::GameObject>(spot);

  // The parked car is the first; it wears the first entry's style only once a choice was saved,
  // so a new player's car is the city's own.
  if (!menu.cars.empty() && pd::PlayerRecord::HasKey(keys::PolicePlayerCar)) {
    Style(parked, menu.cars[0]);
    const size_t chosen = static_cast<size_t>(keys::ReadIndex(keys::PolicePlayerCar, menu.cars.size()).value_or(0));
    e.Announce("menu car " + menu.cars[chosen].name);
  }
  Fit(e, parked);
  spawner->policeCars.emplace_back(parked);

  // The others are made hidden, so their bodies join the physics world only when chosen. They all
  // answer to the parked car's name: only the chosen one is ever active.
  pd::GameObject* waiting = e.CreateObject("StationPoliceCars");
  waiting->SetActive(false);
  for (size_t k = 1; k < menu.cars.size(); ++k) {
    const MenuCar& as = menu.cars[k];
    pd::GameObject* car = pd::BuildCar(e, {.name = kParkedPoliceCar, .color = as.color, .mass = as.mass}, /*police=*/true);
    car->transform().SetParent(&waiting->transform());
    CarDriveSource::MakeEnterable(e, car);
    Style(car, as);
    Fit(e, car);
    spawner->policeCars.emplace_back(car);
  }
}

}  // namespace game
