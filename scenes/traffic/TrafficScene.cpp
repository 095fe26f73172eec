/*
 * Builds the main scene's traffic from the lane and traffic content, then answers script queries
 * by walking the pools of the spawners it made. The builder creates the lane manager first,
 * because the spawners are given a pointer to it, and hands MainPlaySirens to those that step the
 * traffic. The queries look the spawners up afresh on each call and keep no state in between.
 */
#include "scenes/traffic/TrafficScene.h"

#include <cstdio>

#include "city/traffic/TrafficContent.h"
#include "city/traffic/TrafficLaneContent.h"
#include "city/traffic/TrafficSpawner.h"
#include "core/ZirodaController.h"
#include "police/MPoliceCar.h"
#include "police/MPoliceController.h"
#include "police/PoliceSiren.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Engine.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/TrafficVolume.h"
#include "platform/traffic/VehicleAI.h"
#include "scenes/GameRegistry.h"

namespace game {

using pd::GameObject;

namespace {
// n is both the count so far and the next free slot. A full buffer returns false and writes
// nothing, which lets the caller stop.
bool Add(pd::TrafficSiren* out, int max, int& n, const pd::GameObject& car) {
  if (n >= max) return false;
  out[n++] = {car.transform().position(), car.transform().forward()};
  return true;
}
}  // namespace

int MainPlaySirens(pd::TrafficSiren* out, int max) {
  int n = 0;
  // The officer's police car while he drives it with its siren on.
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (hub && hub->isPlayerInCar && hub->carCamera) {
    GameObject* car = hub->carCamera->playerCar.get();
    auto* siren = car ? car->GetComponent<PoliceSiren>() : nullptr;
    if (siren && siren->sirenOn()) Add(out, max, n, *car);
  }
  // The hunt's cars while they chase him, lights on.
  MPoliceController* hunt = MPoliceController::Instance.get().get();
  if (hunt && hunt->isActiveAndEnabled())
    for (const pd::Ref<GameObject>& ref : hunt->activePoliceCars) {
      GameObject* car = ref.get();
      auto* chaser = car && car->activeInHierarchy() ? car->GetComponent<MPoliceCar>() : nullptr;
      // Add runs only for a car that passes the three checks before it, so the loop ends when the
      // buffer is full, while a car that fails a check is just passed over.
      if (chaser && chaser->enabled() && chaser->isActivated && !Add(out, max, n, *car)) break;
    }
  return n;
}

void BuildMainPlayTraffic(pd::Engine& e) {
  std::string error;
  const TrafficLaneContent* lanes = TrafficLaneContent::Default(&error);
  // Loaded only once the lanes are there, so the error reported below belongs to the first load
  // that failed. Nothing has been created in the scene by then.
  const TrafficContent* traffic = lanes ? TrafficContent::Default(&error) : nullptr;
  if (!lanes || !traffic) {
    pd::ContentFiles::Report(error);
    return;
  }
  GameObject* laneObj = e.CreateObject("TrafficLaneManager");
  auto* manager = laneObj->AddComponent<pd::LaneManager>();
  manager->SetNetwork(lanes->Build());

  for (const TrafficVolumeSpec& v : traffic->volumes) {
    GameObject* go = e.CreateObject(v.name);
    go->transform().SetPosition(v.center);
    auto* volume = go->AddComponent<pd::TrafficVolume>();
    volume->size = v.size;
    volume->allowSpawning = v.allowSpawning;
    volume->maxVehicles = v.maxVehicles;
  }

  // The hub's spawner object carries the vehicle spawner; the walkers' spawner sits under it, so
  // switching the object switches both.
  GameObject* holder = e.Find("trafficSpawner");
  if (!holder) holder = e.CreateObject("trafficSpawner");
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  GameObject* player = hub ? hub->player.get() : nullptr;
  bool first = true;
  for (const TrafficSpawnerSpec& spec : traffic->spawners) {
    // The order of the specs decides which spawner sits on the holder itself: the first does, and
    // its own name is not used. The later ones become children.
    GameObject* go = first ? holder : e.CreateObject(spec.name + "Spawner", holder);
    auto* s = go->AddComponent<TrafficSpawner>();
    s->manager = manager;
    s->densityKey = spec.densityKey;
    s->amount.store(spec.amount);
    s->totalAmountOfCars = spec.totalAmountOfCars;
    s->maxDistance = spec.maxDistance;
    s->offset = spec.offset;
    s->closerRange = spec.closerRange;
    s->farRangeFromAmount = spec.farRangeFromAmount;
    s->initialNotSpawningRadius = spec.initialNotSpawningRadius;
    s->stepsTraffic = spec.stepsTraffic;
    s->disableMultiThreading = !spec.multithreaded;
    s->respawnAltitude = 0.f;
    // Only a spawner that steps the traffic is given the siren list.
    if (spec.stepsTraffic) s->sirenSource = MainPlaySirens;
    for (const TrafficSpawnerSpec::Entry& c : spec.cars) s->cars.push_back({c.kind, {}, c.frequency});
    // A clearance of zero or less adds no zone around the player.
    if (player && spec.playerClearance > 0.f) {
      TransformsSpawningCheck zone;
      zone.transform = player;
      zone.initialNotSpawningRadius = spec.playerClearance;
      zone.lastinitialNotSpawningRadius = -1.f;
      s->transformSpawningCheck.push_back(zone);
    }
    // On the first pass this moves the holder. Children are created after that and are then put at
    // the same world position.
    if (player) go->transform().SetPosition(player->transform().position());
    first = false;
  }
  // Traffic runs from the start of play (the hub's ActiveTrafficSpawner does the same).
  holder->SetActive(true);
}

namespace {

// Calls fn for each pooled car that exists, is not parked and has its AI enabled. The null test
// comes first, so an empty slot goes no further. Walkers and vehicles both arrive here, so callers
// sort them by the walker flag.
template <class Fn>
void ForEachLive(pd::Engine& e, Fn&& fn) {
  std::vector<TrafficSpawner*> spawners;
  e.FindObjectsOfType(spawners);
  for (TrafficSpawner* s : spawners)
    for (int i = 0; i < s->poolSize(); ++i)
      if (pd::VehicleAI* ai = s->TrafficCar(i); ai && !s->IsParked(i) && ai->isEnabled()) fn(*ai);
}

}  // namespace

std::string TrafficCountNearOfficer(pd::Engine& e) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  GameObject* player = hub ? hub->player.get() : nullptr;
  if (!player) return "no officer";
  const pd::Vector3 at = player->transform().position();
  int vehicles = 0, walkers = 0;
  ForEachLive(e, [&](pd::VehicleAI& ai) {
    // Compares squares, which saves a root. A car 90 m off along x and 120 m along z gives 8100 +
    // 14400 = 22500, exactly the limit, and still counts.
    if (pd::Vector3::SqrDistance(ai.transform()->position(), at) > 150.f * 150.f) return;
    (ai.walker ? walkers : vehicles) += 1;
  });
  return "vehicles " + std::to_string(vehicles) + " walkers " + std::to_string(walkers);
}

std::string TrafficAhead(pd::Engine& e, const pd::ScriptLine& l, int&) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return "no officer";
  GameObject* from = hub->isPlayerInCar && hub->carCamera && hub->carCamera->playerCar ? hub->carCamera->playerCar.get() : officer;
  double metres = 0;
  // Indexing words[1] relies on the check registered with the command, which demands two words and
  // a number. A negative number gives a point behind him.
  pd::ParseNumber(l.words[1], metres);
  const pd::Vector3 heading = from->transform().forward();
  const pd::Vector3 at = from->transform().position() + heading * static_cast<float>(metres);
  std::vector<TrafficSpawner*> spawners;
  e.FindObjectsOfType(spawners);
  // The first spawner that succeeds ends the search, and an empty string means success.
  for (TrafficSpawner* s : spawners)
    if (s->stepsTraffic && s->SpawnAhead(at, heading)) return "";
  return "no free lane point there";
}

std::string TrafficGivingWay(pd::Engine& e) {
  int n = 0;
  ForEachLive(e, [&](pd::VehicleAI& ai) {
    // core() is tested before the agent is looked up through it.
    if (!ai.walker && ai.core() && ai.core()->simulation.agent(ai.agentIndex()).pullOver > 0.5f) ++n;
  });
  return std::to_string(n);
}

std::string TrafficOverlaps(pd::Engine& e) {
  std::vector<pd::VehicleAI*> live;
  ForEachLive(e, [&](pd::VehicleAI& ai) {
    if (!ai.walker) live.push_back(&ai);
  });
  int overlaps = 0;
  std::string first;
  // Starting j at i + 1 compares each pair once and no car with itself: 5 vehicles make 10 pairs.
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      // Bodies are boxes of (depth − 3) metres; two that are closer than half the shorter one
      // overlap whichever way they face.
      float la = live[i]->depth - 3.f, lb = live[j]->depth - 3.f;
      // For depths of 7.4 and 11 the bodies are 4.4 and 8 m long, so the limit is 2.2 m: centres 2
      // m apart count, centres 3 m apart do not.
      float limit = 0.5f * std::min(la, lb);
      pd::Vector3 a = live[i]->transform()->position(), b = live[j]->transform()->position();
      if (pd::Vector3::SqrDistance(a, b) < limit * limit) {
        // Only the first pair is described; later ones just raise the count. snprintf cuts long
        // names to fit the buffer.
        if (overlaps++ == 0) {
          char text[160];
          std::snprintf(text, sizeof text, ": %s at (%.1f, %.1f) and %s at (%.1f, %.1f)", live[i]->name().c_str(), a.x, a.z,
                        live[j]->name().c_str(), b.x, b.z);
          first = text;
        }
      }
    }
  return std::to_string(overlaps) + first;
}

}  // namespace game
