#include "mission_kinds/pursuit/CSMission.h"

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "mission_kinds/pursuit/GuardPatrol.h"
#include "mission_kinds/pursuit/ParkingPoints.h"
#include "mission_kinds/pursuit/StolenCar.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

namespace {
pd::GameObject* At(const std::vector<pd::Ref<pd::GameObject>>& points, size_t i) {
  return i < points.size() ? points[i].get() : nullptr;
}
}  // namespace

void CSMission::SetUpJob() { SpawnEnemies(); }

void CSMission::SpawnEnemies() {
  ZirodaController* hub = Hub();
  for (size_t i = 0; i < cars.size(); ++i) {
    pd::GameObject* at = At(spawnPoint, i);
    if (!at) continue;  // a car without its point is left out
    pd::GameObject* car = engine().Instantiate(cars[i], at->transform().position(), at->transform().rotation());
    if (!car) continue;
    made_.emplace_back(car);
    if (auto* stolen = car->GetComponent<StolenCar>()) stolen->job = pd::Ref<pd::Component>(this);
    if (hub) hub->InitScreenIndicator(car, hub->carIndictor);
  }
  if (!doHaveGuards) return;
  for (size_t i = 0; i < guards.size(); ++i) {
    pd::GameObject* at = At(spawnPoints, i);
    if (!at) continue;
    pd::GameObject* guard = engine().Instantiate(guards[i], at->transform().position(), at->transform().rotation());
    if (!guard) continue;
    made_.emplace_back(guard);
    if (auto* patrol = guard->GetComponent<GuardPatrol>(); patrol && i < guardsPath.size()) patrol->SetMe(guardsPath[i]);
  }
}

std::vector<StolenCar*> CSMission::StolenCars() const {
  std::vector<StolenCar*> out;
  for (const auto& ref : made_)
    if (pd::GameObject* go = ref.get())
      if (auto* car = go->GetComponent<StolenCar>()) out.push_back(car);
  return out;
}

void CSMission::SpawnParkPoint() {
  // Each take of a stolen car puts up another point; all of them go when the job is switched off.
  ZirodaController* hub = Hub();
  pd::GameObject* point = SpawnParkingPoint(engine(), parkingPrefab, parkingSpawnPoint, carParkedCount,
                                            hub ? std::string_view(hub->parkingIndictor) : std::string_view(), nullptr);
  if (!point) return;
  t = pd::Ref<pd::GameObject>(point);
  points_.emplace_back(point);
}

void CSMission::TearDownJob() {
  // Whatever the outcome, nothing of this run is left to fail or complete a later job.
  // The car the officer sits in stays, as an ordinary car, with him in it.
  ZirodaController* hub = Hub();
  pd::GameObject* driven = hub && hub->isPlayerInCar && hub->carCamera ? hub->carCamera->playerCar.get() : nullptr;
  for (StolenCar* car : StolenCars()) car->isDone = true;
  for (auto& ref : made_) {
    pd::GameObject* go = ref.get();
    if (!go) continue;
    if (go != driven) pd::Destroy(go);
    else if (auto* stolen = go->GetComponent<StolenCar>()) pd::Destroy(stolen);
  }
  for (auto& ref : points_)
    if (pd::GameObject* go = ref.get()) pd::Destroy(go);
  made_.clear();
  points_.clear();
  t.reset();
}

const pd::MethodTable& CSMission::Methods() const {
  static const pd::MethodTable table(&MissionFrame::Methods(), {{"SpawnParkPoint", &CSMission::SpawnParkPoint}});
  return table;
}

}  // namespace game
