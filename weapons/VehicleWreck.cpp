/*
 * Works out who owns the struck vehicle and gives it back there. An MPooler on the struck object
 * or above it settles the matter; otherwise the hit is traced up to a tagged traffic car, then to
 * the spawner whose slot holds that car's VehicleAI.
 */
#include "weapons/VehicleWreck.h"

#include <vector>

#include "city/traffic/CarIndex.h"
#include "city/traffic/TrafficSpawner.h"
#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/traffic/VehicleAI.h"
#include "vehicles/MPooler.h"

namespace game {

bool VehicleWreck::Wreck(pd::GameObject* struck) {
  if (!struck) return false;
  if (auto* pooler = struck->GetComponentInParent<MPooler>()) {
    pooler->DestrutivePooler();
    pooler->Pooler();
    return true;
  }
  pd::GameObject* car = nullptr;
  for (pd::Transform* t = &struck->transform(); t && !car; t = t->parent())
    if (t->gameObject()->CompareTag(tags::TrafficCar)) car = t->gameObject();
  ZirodaController* hub = ZirodaController::manager.get().get();
  auto* ai = car ? car->GetComponent<pd::VehicleAI>() : nullptr;
  auto* index = car ? car->GetComponent<CarIndex>() : nullptr;
  pd::GameObject* holder = hub ? hub->trafficSpawner.get() : nullptr;
  if (!ai || !index || !holder) return false;
  std::vector<TrafficSpawner*> spawners;
  holder->GetComponentsInChildren(spawners, true);
  for (TrafficSpawner* s : spawners) {
    // The index alone doesn't tell which spawner owns the car, so the slot must hold this very
    // VehicleAI.
    if (s->TrafficCar(index->myIndex) != ai) continue;
    // The wreck is set up from the car's transform, so this comes before the car is withdrawn.
    hub->InitDestructiveCar(&car->transform());
    s->WithdrawAgent(index->myIndex);
    s->ReturnAgent(index->myIndex, ai);
    return true;
  }
  return false;
}

}  // namespace game
