#pragma once
// The city's traffic pool round the player. It owns a fixed pool of traffic vehicles (or walkers),
// keeps up to `amount` of them live on lane points in a ring round itself, parks those that drift
// out of range far away, and respawns parked ones on free points of the ring. It follows the
// player every `N` frames.
//
// Threads: with two or more processors a worker thread scans the lanes, makes the respawn
// attempts and steps the traffic AI, kicked once a frame (after the frame's updates) with that
// frame's game time, so nothing moves while the game is paused, and waited for before the frame
// goes on. Everything the two
// threads share is atomic or guarded: counts, slots, the parked marks, the candidate ring (`lock2`)
// and the AI (the lane manager's lock). Placing a vehicle in the scene is handed to the main thread
// with a send that disabling or destroying the spawner can cancel; the worker then undoes the
// spawning mark and the reservation. Enabling the spawner again starts a new worker.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "city/traffic/TrafficWorker.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/traffic/TrafficSimulation.h"

namespace pd {
class LaneManager;
class VehicleAI;
class TrafficVolume;
class TrafficEventTrigger;
struct TrafficCore;
}  // namespace pd

namespace game {

class TrafficSpawner;

// A kind of vehicle the pool holds: the template's name (copied) or a scene vehicle (used as it is),
// and how many copies the pool receives before the next entry.
struct TrafficCarEntry {
  std::string prefab;
  pd::Ref<pd::GameObject> cars;
  int frequency = 1;
};

// A moving zone round which no vehicle is placed live.
struct TransformsSpawningCheck {
  pd::Vector3 Position;
  pd::Ref<pd::GameObject> transform;
  float initialNotSpawningRadius = 10.f;
  float sqrRadius = 100.f;
  float lastinitialNotSpawningRadius = 10.f;
};

struct PointsIndex {
  int lane = 0;
  int point = 0;
};

struct OtherSpawners {
  pd::Ref<TrafficSpawner> spawnerReference;
};

class TrafficSpawner : public pd::Component {
 public:
  static constexpr int kPointsIndexSize = 100;

  // --- settings (scene data) --------------------------------------------------------------------
  pd::Ref<TrafficSpawner> olderTrafficSpawner;
  int N = 10;
  bool initializeOnStart = true;
  std::vector<TrafficCarEntry> cars;
  int totalAmountOfCars = 50;
  std::atomic<int> amount{50};
  float maxDistance = 150.f;
  float offset = 140.f;
  float closerRange = 25.f;
  // Dense traffic: from this `amount` on, the AIs beyond `closerRange` step in their far-range mode
  // (a quarter of the rate, drawn gliding in between); 0 never. Below it every AI steps in full.
  int farRangeFromAmount = 0;
  float refreshTime = 0.02f;
  pd::Ref<pd::LaneManager> manager;
  pd::Vector3 unusedCarsPosition{50000.f, 50000.f, 50000.f};
  bool respawnIfUpSideDown = false;
  float respawnUpSideDownTime = 2.f;
  float respawnAltitude = 0.3f;
  bool disableMultiThreading = false;
  pd::Vector3 globalPointOffset;
  int carsCheckedPerFrame = 50;
  float initialNotSpawningRadius = 10.f;
  std::vector<TransformsSpawningCheck> transformSpawningCheck;
  bool carsArePrefabs = true;
  // Steps the lane manager's AI. Of several spawners on one network exactly one does.
  bool stepsTraffic = true;
  // The vehicles with their sirens on, asked each frame by the spawner that steps the traffic:
  // writes up to `max` of them and returns how many. The traffic ahead of them gives way.
  std::function<int(pd::TrafficSiren* out, int max)> sirenSource;
  // The record key whose value replaces `amount` at start; empty for none.
  std::string densityKey = "TrafficDenisty";

  // --- state ------------------------------------------------------------------------------------
  std::vector<pd::Ref<pd::TrafficVolume>> trafficVolumes;
  // One AI per slot; the worker reads and other code writes them, so each is atomic (see
  // TrafficCar / SetTrafficCar).
  std::unique_ptr<std::atomic<pd::VehicleAI*>[]> trafficCars;
  std::vector<pd::Transform*> trafficCarsTransform;
  std::vector<pd::Vector3> trafficCarsPositions;
  std::unique_ptr<std::atomic<bool>[]> trafficCarsFarIndexes;
  PointsIndex pointsIndex[kPointsIndexSize];
  float nextActionTime = 0.f;
  pd::Vector3 myPosition;
  int threadsCount = 0;
  std::atomic<bool> close{false};
  std::mutex lock2;
  int currentVolume = -1;
  int trafficarLastAdded = 0;
  std::atomic<int> _totalFarCars{0};
  float maxDistanceSQRMax = 0.f, maxDistanceSQRMin = 0.f;
  pd::Ref<pd::GameObject> trafficCarsParent;
  static inline pd::ClassWide<pd::Ref<TrafficSpawner>> mainInstance;
  std::vector<OtherSpawners> otherSpawners;
  bool otherSpawnersPresent = false;
  std::vector<pd::Ref<pd::TrafficEventTrigger>> eventTriggers;
  bool weHaveEventTriggers = false;
  std::atomic<bool> _Initialized{false};
  int currentAmountOfCar = 0;
  int laneIndex1 = 0, pointIndex1 = 0;
  int currentPointIndex = 0;
  int checkNearLanesTimer = 0;
  int currentFarCar = 0, time = 0;
  int64_t fixedTimeStep = 0, maxTimeStep = 0;
  double nextActionTimeDouble = 0;

  // --- properties -------------------------------------------------------------------------------
  float MaxDistance() const { return maxDistance; }
  void SetMaxDistance(float v);
  float Offset() const { return offset; }
  void SetOffset(float v);
  int Amount() const { return amount.load(); }
  void SetAmount(int v) { amount.store(v); }
  int totalFarCars() const { return _totalFarCars.load(); }
  int poolSize() const { return poolSize_; }
  // The AI in slot `i`; nullptr for an empty slot or an index outside the pool.
  pd::VehicleAI* TrafficCar(int i) const;
  // Puts an AI into slot `i` (or empties it with nullptr); ignored outside the pool.
  void SetTrafficCar(int i, pd::VehicleAI* ai);
  bool IsParked(int i) const;
  // Another behaviour takes the agent of slot `i` out of traffic (a walker who turns on the
  // officer): after the worker's step, the slot is emptied and the lane points the agent held are
  // given back. False for an empty slot.
  bool WithdrawAgent(int i);
  // Gives `ai` back to slot `i` after the worker's step; the spawner parks and respawns it like any
  // other.
  void ReturnAgent(int i, pd::VehicleAI* ai);
  pd::Transform* TrafficCarsParent() const;
  static float RespawnUpSideDownTime();
  // Live slots that are near (not parked): what the player sees.
  int liveCount() const { return poolSize() - totalFarCars(); }
  // Main-thread time spent in Update, FixedUpdate and LateUpdate since the start, in seconds
  // (LateUpdate's wait for the worker's steps included).
  double mainThreadSeconds() const { return mainThreadSeconds_; }
  bool workerRunning() const { return worker_.running(); }

  void InitializeMe();
  void DisableOlderTrafficSpawner();
  // For scripts and tests: a parked vehicle put live on the free lane point nearest `at` (within
  // 12 m) on a lane running along `heading`. False when there is no such point or vehicle.
  bool SpawnAhead(const pd::Vector3& at, const pd::Vector3& heading);

  // --- engine callbacks -------------------------------------------------------------------------
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  const pd::MethodTable& Methods() const override;

  // `rounds` rounds of the worker's near-lane scan round `center` (500 points each; public for
  // tests).
  void NearLaneScanWorker(const pd::Vector3& center, int rounds = 1);
  // For tests: the worker has finished everything handed to it so far.
  void WaitForWorker() { worker_.WaitIdle(); }

 private:
  void RecomputeSquares();
  void FillPool();
  void RegisterSlot(pd::VehicleAI* ai, pd::GameObject* go);
  void PlaceOnPoint(pd::GameObject* go, int lane, int point);
  bool ExclusionZonesAllow(const pd::Vector3& p) const;
  bool VolumesAllow(const pd::Vector3& p, int& volume) const;
  bool InsideOtherSpawner(const pd::Vector3& p) const;
  void RefreshExclusionZones();
  void FarCheck();
  void BuildLaneBounds();
  // Where `lane` lies against the ring round `center` (in the lanes' own frame), judged by its bounds.
  enum class RingFit { Outside, Inside, Partly };
  RingFit LaneRingFit(int lane, const pd::Vector3& center) const;
  pd::Routine NearLaneScanMainThread();
  void RespawnAttempt(const pd::Vector3& center, bool onWorker);
  // Reserves the slot's vehicle its points from `point` of the lane and places it (through the
  // main thread when on the worker). False when the slot or the points are not to be had.
  bool SpawnOn(int slot, int lane, int point, int volume, bool onWorker);
  void WorkerJob(double gameSeconds);
  void StartThreading();
  void StopWorker();
  pd::Routine WaitThenRestart();

  pd::GameObject* container() const;
  pd::Vector3 ParkingPlace(int slot) const;

  struct OtherRing {
    pd::Vector3 center;
    float sqrMax = 0;
  };
  std::shared_ptr<pd::TrafficCore> core_;
  // Each lane's horizontal bounds (x, z), so the scan passes lanes that lie beyond the ring.
  struct LaneBounds {
    pd::Vector3 min, max;
    // A circle round the box (x, z) with a metre to spare, for a quick test of a lane far off.
    float centerX = 0, centerZ = 0, radius = 0;
  };
  std::vector<LaneBounds> laneBounds_;
  uint32_t poolTypeMask_ = 0;
  // Main-thread copies of scene references, made each frame for the worker.
  std::vector<pd::TrafficVolume*> volumeCache_;
  std::vector<OtherRing> otherRings_;
  int poolSize_ = 0;
  bool threadingDecided_ = false;
  bool useWorker_ = false;
  pd::RandomGenerator random_;        // main thread
  pd::RandomGenerator workerRandom_;  // worker
  // Worker clock: accumulated game time in ticks of 100 ns, and the game time it has seen.
  int64_t accumulated_ = 0;
  double workerTime_ = 0;
  std::atomic<bool> gameRunning_{true};
  pd::Vector3 workerCenter_;  // myPosition as the worker saw it at the last kick
  bool mainScanRunning_ = false;
  TrafficWorker worker_;
  double mainThreadSeconds_ = 0;
};

}  // namespace game
