#pragma once
// On every pooled player vehicle: which of the hub's pools it belongs to, and how it goes back there
// (or is replaced by its wreck). A vehicle a spawner placed is "out": Pooler takes it back exactly
// once, whoever calls it (the spawner's far check, or the drive source after the player left it),
// drops it from that spawner's list and lowers the kind's live counter, never below zero.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class VehicleSpawner;

enum class PoolName {
  PoliceCarPool = 0,
  PoliceDriverPool = 1,
  PlayerCarPool = 2,
  HeliPool = 3,
  BoatPool = 4,
  PlanePool = 5,
  LuxuryCarPool = 6,
  // Jet packs go back to their own pool and free their count.
  JetPackPool = 7,
};

class MPooler : public pd::Component {
 public:
  PoolName poolName = PoolName::PlayerCarPool;
  int index = 0;  // the dealer car's place in the dealer's list (LuxuryCarPool only)

  // Puts the vehicle back into its pool. False when there was nothing to do (already back, or a
  // pool that is not returned to).
  bool Pooler();
  void DestrutivePooler();

  // The spawner placed the vehicle: it is out and counted until Pooler takes it back.
  void MarkOut(VehicleSpawner* spawner);
  bool isOut() const { return out_; }
  VehicleSpawner* spawner() const;

  const pd::MethodTable& Methods() const override;

 private:
  void PoolerByName() { Pooler(); }
  bool out_ = false;
  pd::Ref<VehicleSpawner> spawner_;
};

// The hub's pool object and live counter of a pool; nullptr when the hub or the pool is missing
// (the counter is nullptr for pools without one).
pd::GameObject* PoolObject(PoolName pool);
int* LiveCounter(PoolName pool);

}  // namespace game
