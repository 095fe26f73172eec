/*
 * Lifts a vehicle's AI out of its traffic slot and later returns it, and switches the body between
 * driven and parked. Take records the slot and owner that GiveBack needs, and the taken flag makes
 * the two calls alternate. FreeBody and ParkAway are static and touch only the vehicle they are
 * given.
 */
#include "vehicles/TrafficSlot.h"

#include <vector>

#include "city/traffic/CarIndex.h"
#include "city/traffic/TrafficSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/VehicleAI.h"

namespace game {

namespace {

// The traffic spawner whose slot `index` holds this AI.
TrafficSpawner* OwnerOf(pd::Engine& e, pd::VehicleAI* ai, int index) {
  std::vector<TrafficSpawner*> spawners;
  e.FindObjectsOfType(spawners, true);
  for (TrafficSpawner* s : spawners)
    if (s->TrafficCar(index) == ai) return s;
  return TrafficSpawner::mainInstance.get().get();
}

}  // namespace

TrafficSpawner* TrafficSlot::owner() const { return owner_.get(); }

bool TrafficSlot::Take(pd::GameObject* vehicle) {
  if (taken_ || !vehicle) return false;
  auto* index = vehicle->GetComponent<CarIndex>();
  slot_ = index ? index->myIndex : -1;
  if (auto* ai = vehicle->GetComponent<pd::VehicleAI>()) {
    ai->Disable(true, true);
    // The owner is found by the AI still sitting in its slot, so this must run before the slot is
    // cleared; afterwards no spawner would match and the search would fall back to the main
    // instance.
    owner_ = OwnerOf(vehicle->engine(), ai, slot_);
    if (TrafficSpawner* s = owner_.get()) s->SetTrafficCar(slot_, nullptr);
    ai->SetEnabled(false);
  }
  taken_ = true;
  return true;
}

bool TrafficSlot::GiveBack(pd::GameObject* vehicle) {
  if (!taken_ || !vehicle) return false;
  taken_ = false;
  if (auto* ai = vehicle->GetComponent<pd::VehicleAI>()) {
    ai->SetEnabled(true);
    if (TrafficSpawner* s = owner_.get()) s->SetTrafficCar(slot_, ai);
  }
  return true;
}

void TrafficSlot::FreeBody(pd::GameObject* vehicle, float minMass, float mass) {
  auto* rb = vehicle ? vehicle->GetComponent<pd::Rigidbody>() : nullptr;
  if (!rb) return;
  rb->isKinematic = false;
  rb->useGravity = true;
  // With minMass 500 and mass 1200, a body of 50 becomes 1200, while one of 800 keeps its own
  // mass.
  if (rb->mass < minMass) rb->mass = mass;
}

void TrafficSlot::ParkAway(pd::GameObject* vehicle) {
  if (!vehicle) return;
  if (auto* rb = vehicle->GetComponent<pd::Rigidbody>()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    rb->isKinematic = true;
    rb->useGravity = false;
  }
  vehicle->transform().SetPosition({50000.f, 50000.f, 50000.f});
  vehicle->SetActive(false);
}

}  // namespace game
