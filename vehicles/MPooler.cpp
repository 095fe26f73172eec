/*
 * Moves a pooled vehicle back under the hub's holder for its kind, or hands its transform to the
 * hub for a wreck. PoolObject and LiveCounter turn a PoolName into the hub's holder and count, and
 * Pooler brings the two together. It acts on the out mark and spawner that MarkOut stored; MarkOut
 * itself leaves the live counter alone.
 */
#include "vehicles/MPooler.h"

#include <algorithm>

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

pd::GameObject* PoolObject(PoolName pool) {
  ZirodaController* hub = Hub();
  if (!hub) return nullptr;
  switch (pool) {
    case PoolName::PlayerCarPool: return hub->playerCarPool.get();
    case PoolName::HeliPool: return hub->heliPool.get();
    case PoolName::BoatPool: return hub->boatPool.get();
    case PoolName::PlanePool: return hub->planePool.get();
    case PoolName::LuxuryCarPool: return hub->luxuryCarPool.get();
    case PoolName::JetPackPool: return hub->jetPackCarPool.get();
    case PoolName::PoliceCarPool: return hub->policeCarPool.get();
    case PoolName::PoliceDriverPool: return hub->policeDriverPool.get();
  }
  return nullptr;
}

int* LiveCounter(PoolName pool) {
  ZirodaController* hub = Hub();
  if (!hub) return nullptr;
  switch (pool) {
    case PoolName::PlayerCarPool: return &hub->spawnedPlayerCars;
    case PoolName::HeliPool: return &hub->spawnedHeliCount;
    case PoolName::BoatPool: return &hub->spawnedBoatCount;
    case PoolName::PlanePool: return &hub->spawnedPlaneCount;
    case PoolName::JetPackPool: return &hub->spawnedJetPacks;
    default: return nullptr;
  }
}

VehicleSpawner* MPooler::spawner() const { return spawner_.get(); }

void MPooler::MarkOut(VehicleSpawner* spawner) {
  out_ = true;
  spawner_ = spawner;
}

bool MPooler::Pooler() {
  ZirodaController* hub = Hub();
  pd::GameObject* self = gameObject();
  switch (poolName) {
    case PoolName::PoliceCarPool:
    case PoolName::PoliceDriverPool:
      return false;
    case PoolName::LuxuryCarPool:
      // Luxury cars ignore the out mark: being inactive is what counts as already back, so a
      // second call returns false here.
      if (!self->activeSelf()) return false;
      if (hub) hub->AddInLuxuryPool(self, hub->luxuryCarPool.get());
      // The dealer-car unlocker's ReActivateCar(index) comes with the dealer's screens.
      self->SetActive(false);
      return true;
    default:
      break;
  }
  pd::GameObject* pool = PoolObject(poolName);
  const bool wasOut = out_;
  // A vehicle that is not out may still be active or hang under another parent, and is then moved
  // as well. Only one that is inactive and already under its holder is left alone.
  if (!wasOut && !self->activeSelf() && pool && self->transform().parent() == &pool->transform()) return false;
  if (wasOut) {
    // Kinds without a counter give nullptr and skip this. A count of 3 becomes 2, and a count of 0
    // stays 0 instead of turning to -1.
    if (int* counter = LiveCounter(poolName)) *counter = std::max(0, *counter - 1);
    if (VehicleSpawner* s = spawner_.get()) s->Forget(self);
  }
  // Clearing the mark is what stops a later call from lowering the counter again.
  out_ = false;
  spawner_.reset();
  if (hub) hub->AddInPool(self, pool);
  ++VehicleSpawner::poolMoves.get();
  self->SetActive(false);
  return true;
}

void MPooler::DestrutivePooler() {
  ZirodaController* hub = Hub();
  if (!hub) return;
  switch (poolName) {
    case PoolName::PlayerCarPool:
    case PoolName::LuxuryCarPool:
      hub->InitDestructiveCar(transform());
      break;
    case PoolName::HeliPool:
      hub->InitDestructiveHeli(transform());
      break;
    default:
      break;
  }
}

const pd::MethodTable& MPooler::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {
      {"Pooler", &MPooler::PoolerByName},
      {"DestrutivePooler", &MPooler::DestrutivePooler},
  });
  return table;
}

}  // namespace game
