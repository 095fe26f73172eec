#pragma once
// What the five player-vehicle spawners share. Every `searchEvery` seconds a spawner collects the
// free spawn points of its own list (the spots on `ignoreMask` layers it was given) within `radius`
// of the officer into a fixed buffer, and places vehicles from its pool on them, the pool's first child first, while its live
// counter is at most `placeWhileAtMost` and the pool has one; every `farEvery` seconds it takes back
// into the pool each vehicle it placed that is further than `radius` from the officer.
//
// A placed vehicle reserves its point through its drive source, so a later search does not find
// it again until the vehicle lets it go. The points are not in the physics world: a search is a
// walk over the spawner's own list by squared distance. Steady passes allocate nothing: the hits go into the
// buffer and the list of placed vehicles keeps its room.
#include <array>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vehicles/MPooler.h"
#include "vehicles/SpawnPointList.h"

namespace game {

class VehicleSpawner : public pd::Component {
 public:
  static constexpr int kMaxBuffer = 8;
  // How many times a player vehicle has been taken from or put back into a pool in this run.
  // Waking a vehicle rebuilds its physics bodies, which allocates: frames that do it are not
  // steady frames, and the allocation test leaves them out by this count.
  static inline pd::ClassWide<long> poolMoves{0};

  // --- scene data -------------------------------------------------------------------------------
  float radius = 100.f;
  int ignoreMask = 0;

  // --- the kind's rules (each spawner sets them) ------------------------------------------------
  PoolName pool = PoolName::PlayerCarPool;
  float searchEvery = 2.f;
  float farEvery = 1.f;
  float placeWait = 0.f;     // before each placement
  int bufferSize = 5;        // hits taken from one search
  int placeWhileAtMost = 3;  // places only while the live counter is at most this

  // --- state ------------------------------------------------------------------------------------
  std::vector<pd::Ref<pd::GameObject>> spawned;  // placed and still out
  SpawnPointList points;     // every spot this spawner places on
  std::array<SpawnSpot*, kMaxBuffer> positions{};
  int t = 0;                 // hits of the last search
  pd::Ref<pd::GameObject> p; // the vehicle being placed

  // Takes a spot into this spawner's list; a spot on a layer outside `ignoreMask` is refused.
  bool AddPoint(SpawnSpot* spot);

  void Awake() override;
  void OnEnable() override;

  // One search: fills `positions`, sets and returns `t`.
  int Collect();
  // Places the pool's next vehicle on `positions[i]`; false when the counter is full, the pool
  // is empty or the hit is gone.
  bool PlaceOn(int i);
  // One search and every placement it allows, at once (the routine waits between them).
  int SearchAndPlace();
  // One far-check pass: every placed vehicle further than `radius` goes back. Returns how many.
  int CheckFarOnce();
  // The vehicle went back into its pool by other means: drop it from the list.
  void Forget(pd::GameObject* vehicle);

 protected:
  // What the car spawner adds after each search (its radio and ad timers).
  virtual void AfterSearch() {}
  pd::Routine FindSpawnPoints();
  pd::Routine CheckFar();
  bool CanPlace() const;

 private:
  void ReturnFar(pd::GameObject* vehicle);
};

}  // namespace game
