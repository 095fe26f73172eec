#include "city/traffic/TrafficSpawner.h"

#include <chrono>

#include <algorithm>
#include <cmath>
#include <thread>

#include "city/traffic/CarIndex.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/TrafficEventTrigger.h"
#include "platform/traffic/TrafficVolume.h"
#include "platform/traffic/VehicleAI.h"

namespace game {

using pd::GameObject;
using pd::Lane;
using pd::Vector3;
using pd::VehicleAI;

namespace {
constexpr double kTicksPerSecond = 10'000'000.0;
constexpr int kWorkerScanBudget = 500;
constexpr int kMainScanBudget = 251;
constexpr int kMaxRespawnsPerKick = 5;
// The worker's scan pauses every 500 points; it goes this many rounds per frame, so a sweep of the
// whole city takes a few frames.
constexpr int kWorkerScanRoundsPerKick = 40;
}  // namespace

// --- properties ----------------------------------------------------------------------------------

void TrafficSpawner::SetMaxDistance(float v) {
  maxDistance = v;
  RecomputeSquares();
}

void TrafficSpawner::SetOffset(float v) {
  offset = v;
  RecomputeSquares();
}

void TrafficSpawner::RecomputeSquares() {
  maxDistanceSQRMax = (maxDistance + offset) * (maxDistance + offset);
  maxDistanceSQRMin = (maxDistance - offset) * (maxDistance - offset);
  if (maxDistance - offset < 0.f) maxDistanceSQRMin = 0.f;
}

VehicleAI* TrafficSpawner::TrafficCar(int i) const {
  if (i < 0 || i >= poolSize_ || !trafficCars) return nullptr;
  return trafficCars[static_cast<size_t>(i)].load(std::memory_order_acquire);
}

void TrafficSpawner::SetTrafficCar(int i, VehicleAI* ai) {
  if (i < 0 || i >= poolSize_ || !trafficCars) return;
  trafficCars[static_cast<size_t>(i)].store(ai, std::memory_order_release);
}

bool TrafficSpawner::WithdrawAgent(int i) {
  if (worker_.running()) worker_.WaitIdle();
  VehicleAI* ai = TrafficCar(i);
  if (!ai) return false;
  SetTrafficCar(i, nullptr);
  ai->Disable(true, true);
  return true;
}

void TrafficSpawner::ReturnAgent(int i, VehicleAI* ai) {
  if (worker_.running()) worker_.WaitIdle();
  SetTrafficCar(i, ai);
}

bool TrafficSpawner::IsParked(int i) const {
  if (i < 0 || i >= poolSize_ || !trafficCarsFarIndexes) return false;
  return trafficCarsFarIndexes[static_cast<size_t>(i)].load(std::memory_order_acquire);
}

pd::Transform* TrafficSpawner::TrafficCarsParent() const {
  GameObject* go = trafficCarsParent.get();
  return go ? &go->transform() : nullptr;
}

float TrafficSpawner::RespawnUpSideDownTime() {
  TrafficSpawner* s = mainInstance.get().get();
  return s ? s->respawnUpSideDownTime : 2.f;
}

void TrafficSpawner::DisableOlderTrafficSpawner() {
  if (TrafficSpawner* older = olderTrafficSpawner.get()) older->SetEnabled(false);
}

// --- start and threading -------------------------------------------------------------------------

void TrafficSpawner::Start() {
  if (!densityKey.empty() && pd::PlayerRecord::HasKey(densityKey)) amount.store(pd::PlayerRecord::GetInt(densityKey));
  const pd::TimeState& t = engine().time();
  fixedTimeStep = std::llround(t.fixedDeltaTime * kTicksPerSecond);
  maxTimeStep = std::llround(t.maximumDeltaTime * kTicksPerSecond);
  // The traffic's own draws, seeded from the game's seed without taking from its sequence, so
  // adding traffic to a scene changes no other random outcome of a run.
  const uint64_t seed = engine().random().seed() * 0x9E3779B97F4A7C15ull + std::hash<std::string>{}(gameObject()->name);
  random_.InitState(seed);
  workerRandom_.InitState(seed ^ 0x5851F42D4C957F2Dull);
  useWorker_ = !disableMultiThreading && std::thread::hardware_concurrency() >= 2;
  threadingDecided_ = true;
  if (initializeOnStart) InitializeMe();
  StartThreading();
}

void TrafficSpawner::StartThreading() {
  if (!useWorker_ || worker_.running()) return;
  close.store(false);
  accumulated_ = 0;
  threadsCount = 1;
  worker_.Start([this](double seconds) { WorkerJob(seconds); });
}

void TrafficSpawner::StopWorker() {
  close.store(true);
  worker_.Stop();
  threadsCount = 0;
}

void TrafficSpawner::OnEnable() {
  gameRunning_.store(true);
  close.store(false);
  StartCoroutine(WaitThenRestart());
}

pd::Routine TrafficSpawner::WaitThenRestart() {
  while (!_Initialized.load() || !threadingDecided_) co_await pd::NextFrame();
  if (useWorker_) {
    StartThreading();
    co_return;
  }
  // No worker: the candidate points are found here, a budget per frame.
  co_await NearLaneScanMainThread();
}

void TrafficSpawner::OnDisable() {
  StopWorker();
  StopAllCoroutines();
}

void TrafficSpawner::OnDestroy() {
  gameRunning_.store(false);
  StopWorker();
  if (mainInstance.get().get() == this) mainInstance.get() = nullptr;
}

// --- the pool ------------------------------------------------------------------------------------

void TrafficSpawner::InitializeMe() {
  if (!enabled() || _Initialized.load()) return;
  worker_.WaitIdle();
  myPosition = transform()->position();
  pd::Engine& e = engine();

  std::vector<pd::TrafficEventTrigger*> triggers;
  e.FindObjectsOfType(triggers);
  eventTriggers.clear();
  for (pd::TrafficEventTrigger* t : triggers) {
    t->Initialize();
    eventTriggers.emplace_back(t);
  }
  weHaveEventTriggers = !eventTriggers.empty();

  std::vector<TrafficSpawner*> spawners;
  e.FindObjectsOfType(spawners);
  otherSpawners.clear();
  for (TrafficSpawner* s : spawners)
    if (s != this) otherSpawners.push_back({pd::Ref<TrafficSpawner>(s)});
  otherSpawnersPresent = spawners.size() >= 2;

  mainInstance.get() = this;
  if (!manager) manager = e.FindObjectOfType<pd::LaneManager>();
  if (pd::LaneManager* m = manager.get()) core_ = m->core();

  GameObject* container = e.CreateObject("TrafficCarsContainer");
  trafficCarsParent = container;

  for (PointsIndex& p : pointsIndex) p = {0, 0};
  currentPointIndex = 0;
  RefreshExclusionZones();
  FillPool();
  BuildLaneBounds();
  _Initialized.store(true);
}

void TrafficSpawner::RefreshExclusionZones() {
  for (TransformsSpawningCheck& z : transformSpawningCheck) {
    if (GameObject* go = z.transform.get()) z.Position = go->transform().position();
    if (z.initialNotSpawningRadius != z.lastinitialNotSpawningRadius || z.sqrRadius <= 0.f) {
      z.sqrRadius = z.initialNotSpawningRadius * z.initialNotSpawningRadius;
      z.lastinitialNotSpawningRadius = z.initialNotSpawningRadius;
    }
  }
}

void TrafficSpawner::FillPool() {
  if (cars.empty() || !core_) return;
  pd::Engine& e = engine();
  auto& lanes = core_->network.lanes();
  if (lanes.empty()) return;
  if (totalAmountOfCars < amount.load()) totalAmountOfCars = amount.load();
  RecomputeSquares();
  std::vector<pd::TrafficVolume*> volumes;
  e.FindObjectsOfType(volumes);
  trafficVolumes.assign(volumes.begin(), volumes.end());
  volumeCache_ = volumes;
  const int triggerCount = static_cast<int>(eventTriggers.size());

  int size = 0;
  if (carsArePrefabs) {
    int frequencies = 0;
    for (const TrafficCarEntry& c : cars) frequencies += std::max(c.frequency, 0);
    size = std::max({static_cast<int>(cars.size()) + frequencies, static_cast<int>(cars.size()), totalAmountOfCars});
  } else {
    for (TrafficCarEntry& c : cars) c.frequency = 1;
    size = static_cast<int>(cars.size());
  }
  poolSize_ = size;
  trafficCars = std::make_unique<std::atomic<VehicleAI*>[]>(static_cast<size_t>(size));
  trafficCarsFarIndexes = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(size));
  trafficCarsTransform.assign(static_cast<size_t>(size), nullptr);
  trafficCarsPositions.assign(static_cast<size_t>(size), Vector3::zero());
  trafficarLastAdded = 0;
  _totalFarCars.store(0);
  core_->simulation.ReserveAgents(core_->simulation.agentCount() + size);

  int entry = 0;
  currentAmountOfCar = 0;
  bool walkedPast = false;
  int cursor = 0;
  const int laneCount = static_cast<int>(lanes.size());
  for (int i = 0; i < size; ++i) {
    // (a) the entry: each one `frequency` times in a row, then entry 0 once, then random ones.
    int chosen;
    if (!walkedPast) {
      while (entry < static_cast<int>(cars.size()) && currentAmountOfCar >= cars[static_cast<size_t>(entry)].frequency) {
        ++entry;
        currentAmountOfCar = 0;
      }
      if (entry >= static_cast<int>(cars.size())) {
        walkedPast = true;
        chosen = 0;
      } else {
        chosen = entry;
        ++currentAmountOfCar;
      }
    } else {
      chosen = random_.Range(0, static_cast<int>(cars.size()));
    }
    chosen = std::clamp(chosen, 0, static_cast<int>(cars.size()) - 1);
    TrafficCarEntry& kind = cars[static_cast<size_t>(chosen)];

    // (b) the vehicle.
    GameObject* go = nullptr;
    if (carsArePrefabs) {
      go = e.Instantiate(kind.prefab, Vector3::zero(), pd::Quaternion::identity(), &container()->transform());
    } else if ((go = kind.cars.get())) {
      go->SetActive(true);
      go->transform().SetParent(&container()->transform());
    }
    VehicleAI* ai = go ? go->GetComponent<VehicleAI>() : nullptr;
    if (!ai) {
      pd::Log::Warning("traffic: entry " + std::to_string(chosen) + " has no vehicle AI");
      if (go && carsArePrefabs) pd::Destroy(go);
      continue;
    }

    // (c) its depth from the colliders, measured at the origin.
    Vector3 pos = go->transform().position();
    pd::Quaternion rot = go->transform().rotation();
    go->transform().SetPositionAndRotation(Vector3::zero(), pd::Quaternion::identity());
    pd::Bounds box{Vector3::zero(), Vector3::zero()};
    std::vector<pd::Collider*> colliders;
    go->GetComponentsInChildren(colliders, true);
    for (pd::Collider* c : colliders) {
      if (c->isTrigger) continue;
      pd::Bounds b = c->bounds();
      box.Encapsulate(b.min());
      box.Encapsulate(b.max());
    }
    go->transform().SetPositionAndRotation(pos, rot);
    const float D = 2.f * box.extents.z + 3.f;
    ai->depth = D;

    // (d) a lane and a point, away from the lane's end.
    int lane = random_.Range(0, laneCount - 1);
    int point = random_.Range(0, lanes[static_cast<size_t>(lane)].pointCount() - 1);
    if (static_cast<float>(lanes[static_cast<size_t>(lane)].pointCount()) - D <= static_cast<float>(point)) {
      lane = random_.Range(0, laneCount - 1);
      point = random_.Range(0, lanes[static_cast<size_t>(lane)].pointCount() - 1);
    }

    // (e) a scripted event may want this vehicle on its own starting point.
    if (cursor < triggerCount) {
      while (cursor < triggerCount) {
        pd::TrafficEventTrigger* t = eventTriggers[static_cast<size_t>(cursor)].get();
        if (t && t->spawnOnStartingPoint) break;
        ++cursor;
      }
      if (cursor < triggerCount) {
        pd::TrafficEventTrigger* t = eventTriggers[static_cast<size_t>(cursor)].get();
        if (t->startingLane >= 0 && t->startingLane < laneCount) {
          lane = t->startingLane;
          point = std::clamp(t->startingPoint, 0, std::max(0, lanes[static_cast<size_t>(lane)].pointCount() - 1));
        }
      }
    }

    // (g) the lanes and the threading.
    ai->SetLanes(manager.get(), useWorker_);
    poolTypeMask_ |= pd::VehicleTypes::Bit(ai->vehicleType);

    // (f) starts live?
    Lane& L = lanes[static_cast<size_t>(lane)];
    pd::ReservedPoints q;
    bool reserved = false;
    int volume = -1;
    if (L.pointCount() > 0) {
      Vector3 p = L.points[static_cast<size_t>(point)].position + globalPointOffset;
      bool live = Vector3::SqrDistance(p, myPosition) >= initialNotSpawningRadius * initialNotSpawningRadius &&
                  i < amount.load() - 1 && ExclusionZonesAllow(p) && VolumesAllow(p, volume) && L.Carries(ai->vehicleType);
      if (live) reserved = L.Reserve(ai->agentIndex(), point, 1.5f * D, q);
    }

    if (reserved) {
      // (h) placed live.
      if (pd::TrafficVolume* v = volume >= 0 ? trafficVolumes[static_cast<size_t>(volume)].get() : nullptr) v->AddVehicle(ai);
      const int k = q.count();
      ai->TakeReservedPoints(q);
      PlaceOnPoint(go, lane, point + (k - 1) / 2);
      int slot = trafficarLastAdded;
      RegisterSlot(ai, go);
      trafficCarsPositions[static_cast<size_t>(slot)] = go->transform().position();
      ai->InitializeWaypoints(lane, point + k - 1, std::max(point, point + k - 2), point, respawnIfUpSideDown);
      trafficCarsFarIndexes[static_cast<size_t>(slot)].store(false);
      if (cursor < triggerCount)
        if (pd::TrafficEventTrigger* t = eventTriggers[static_cast<size_t>(cursor)].get()) t->AssignVehicle(ai);
      ai->Enable();
    } else {
      // (i) parked.
      int slot = trafficarLastAdded;
      RegisterSlot(ai, go);
      ai->InitializeWaypoints(lane, point, point, point, respawnIfUpSideDown);
      ai->Disable(true, true);
      go->transform().SetPosition(ParkingPlace(slot));
      trafficCarsPositions[static_cast<size_t>(slot)] = ParkingPlace(slot);
      trafficCarsFarIndexes[static_cast<size_t>(slot)].store(true);
      _totalFarCars.fetch_add(1);
    }
    if (cursor < triggerCount) ++cursor;
  }
  // Slots whose entry could not be made stay empty and count as parked, so the counts agree.
  for (int i = trafficarLastAdded; i < poolSize_; ++i) {
    trafficCarsFarIndexes[static_cast<size_t>(i)].store(true);
    _totalFarCars.fetch_add(1);
  }
}

Vector3 TrafficSpawner::ParkingPlace(int slot) const {
  // Side by side from `unusedCarsPosition`, so the parked pool is not one heap of touching bodies
  // that the physics would have to sort out every step.
  return unusedCarsPosition + Vector3{10.f * static_cast<float>(slot), 0.f, 0.f};
}

GameObject* TrafficSpawner::container() const { return trafficCarsParent.get(); }

void TrafficSpawner::RegisterSlot(VehicleAI* ai, GameObject* go) {
  const int slot = trafficarLastAdded;
  if (slot >= poolSize_) return;
  trafficCars[static_cast<size_t>(slot)].store(ai);
  CarIndex* index = go->GetComponent<CarIndex>();
  if (!index) index = go->AddComponent<CarIndex>();
  index->myIndex = slot;
  trafficCarsTransform[static_cast<size_t>(slot)] = &go->transform();
  ++trafficarLastAdded;
}

void TrafficSpawner::PlaceOnPoint(GameObject* go, int lane, int point) {
  if (!core_ || !go) return;
  const Lane* L = core_->network.lane(lane);
  if (!L || L->pointCount() == 0) return;
  point = std::clamp(point, 0, L->pointCount() - 1);
  Vector3 p = L->points[static_cast<size_t>(point)].position + globalPointOffset;
  Vector3 ahead;
  if (point + 1 < L->pointCount())
    ahead = L->points[static_cast<size_t>(point + 1)].position - L->points[static_cast<size_t>(point)].position;
  else if (point > 0)
    ahead = L->points[static_cast<size_t>(point)].position - L->points[static_cast<size_t>(point - 1)].position;
  ahead.y = 0;
  pd::Quaternion rot = ahead.sqrMagnitude() > 1e-6f ? pd::Quaternion::LookRotation(ahead.normalized()) : go->transform().rotation();
  go->transform().SetPositionAndRotation(p + Vector3::up() * respawnAltitude, rot);
}

// --- placement tests -----------------------------------------------------------------------------

bool TrafficSpawner::ExclusionZonesAllow(const Vector3& p) const {
  for (const TransformsSpawningCheck& z : transformSpawningCheck)
    if (Vector3::SqrDistance(p, z.Position) < z.sqrRadius) return false;
  return true;
}

bool TrafficSpawner::VolumesAllow(const Vector3& p, int& volume) const {
  volume = -1;
  for (size_t v = 0; v < trafficVolumes.size(); ++v) {
    // Volumes are scene objects of the same scene; the spawner's worker is stopped before any can
    // go, and the volume's own test is guarded.
    pd::TrafficVolume* tv = volumeCache_.size() == trafficVolumes.size() ? volumeCache_[v] : nullptr;
    if (!tv || !tv->ContainsPoint(p)) continue;
    if (!tv->AllowedToSpawn()) return false;
    volume = static_cast<int>(v);
    return true;
  }
  return true;
}

bool TrafficSpawner::InsideOtherSpawner(const Vector3& p) const {
  for (const OtherRing& r : otherRings_)
    if (Vector3::SqrDistance(p, r.center) < r.sqrMax) return true;
  return false;
}

// --- each frame ----------------------------------------------------------------------------------

namespace {
// Adds the time of the scope it lives in to a running total.
struct ScopeTimer {
  explicit ScopeTimer(double& total) : total_(total), began_(std::chrono::steady_clock::now()) {}
  ~ScopeTimer() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count(); }
  double& total_;
  std::chrono::steady_clock::time_point began_;
};
}  // namespace

void TrafficSpawner::Update() {
  ScopeTimer timer(mainThreadSeconds_);
  // Cache everything the worker reads, while it sleeps.
  const pd::Transform* holder = TrafficCarsParent();
  const bool plainHolder = holder && pd::IsPlainHolder(holder);
  for (int i = 0; i < trafficarLastAdded; ++i)
    if (pd::Transform* t = trafficCarsTransform[static_cast<size_t>(i)])
      trafficCarsPositions[static_cast<size_t>(i)] = plainHolder && t->parent() == holder ? t->localPosition() : t->position();
  RefreshExclusionZones();
  myPosition = transform()->position();
  volumeCache_.clear();
  for (const pd::Ref<pd::TrafficVolume>& v : trafficVolumes) volumeCache_.push_back(v.get());
  otherRings_.clear();
  for (const OtherSpawners& o : otherSpawners)
    // Only a spawner of the same kinds of traffic: the walkers' ring says nothing about cars.
    if (TrafficSpawner* s = o.spawnerReference.get(); s && s->isActiveAndEnabled() && (s->poolTypeMask_ & poolTypeMask_) != 0)
      otherRings_.push_back({s->myPosition, s->maxDistanceSQRMax});

  const float now = static_cast<float>(engine().time().time);
  if (_Initialized.load() && now - nextActionTime > refreshTime) {
    nextActionTime = now;
    FarCheck();
    if (!worker_.running()) RespawnAttempt(myPosition, false);
  }

  if (N < 1) N = 1;  // a period of 0 frames would divide by zero
  if (engine().time().frameCount % static_cast<uint64_t>(N) == 0) {
    ZirodaController* hub = ZirodaController::manager.get().get();
    if (GameObject* player = hub ? hub->player.get() : nullptr) {
      Vector3 p = player->transform().position();
      transform()->SetPosition({p.x, transform()->position().y, p.z});
    }
  }

  if (stepsTraffic && core_) {
    // The officer (and his car) is what the traffic brakes for.
    ZirodaController* hub = ZirodaController::manager.get().get();
    GameObject* player = hub ? hub->player.get() : nullptr;
    int count = 0;
    pd::TrafficObstacle officer;
    if (player && player->activeInHierarchy()) {
      officer.position = player->transform().position();
      officer.radius = hub->isPlayerInCar ? 2.5f : 0.6f;
      count = 1;
    }
    pd::TrafficSiren sirens[pd::TrafficSimulation::kMaxSirens];
    int sirenCount = sirenSource ? sirenSource(sirens, pd::TrafficSimulation::kMaxSirens) : 0;
    sirenCount = std::clamp(sirenCount, 0, pd::TrafficSimulation::kMaxSirens);
    std::lock_guard lock(core_->mutex);
    core_->simulation.SetObstacles({&officer, static_cast<size_t>(count)});
    core_->simulation.SetSirens({sirens, static_cast<size_t>(sirenCount)});
  }

  workerCenter_ = myPosition;
}

void TrafficSpawner::FixedUpdate() {
  ScopeTimer timer(mainThreadSeconds_);
  // Without a worker the AI steps here, on the engine's fixed steps (none while paused).
  if (worker_.running() || !stepsTraffic || !_Initialized.load() || !core_) return;
  std::lock_guard lock(core_->mutex);
  core_->simulation.Step(static_cast<float>(engine().time().fixedDeltaTime));
}

void TrafficSpawner::LateUpdate() {
  ScopeTimer timer(mainThreadSeconds_);
  // The worker gets the frame's game time after every Update has run and the frame waits for it,
  // so the traffic (and everything a script reads of it) comes out the same on every run.
  if (worker_.running()) {
    worker_.Kick(engine().time().deltaTime);
    worker_.WaitIdle();
  }
  if (stepsTraffic)
    if (pd::LaneManager* m = manager.get()) m->PublishAgents();
}

void TrafficSpawner::FarCheck() {
  const float nearLimit = 1.2f * maxDistanceSQRMax;
  while (currentFarCar < trafficarLastAdded) {
    const int i = currentFarCar;
    VehicleAI* ai = TrafficCar(i);
    if (ai) {
      ai->pointOffset = globalPointOffset;
      if (time > carsCheckedPerFrame) {
        time = 0;
        return;
      }
      const Vector3 pos = trafficCarsPositions[static_cast<size_t>(i)];
      const float d2 = Vector3::SqrDistance(pos, myPosition);
      GameObject* go = ai->gameObject();
      bool near = ai->reservedForEventTrigger() || (d2 <= nearLimit && go && go->activeInHierarchy());
      if (near) {
        if (trafficCarsFarIndexes[static_cast<size_t>(i)].exchange(false)) _totalFarCars.fetch_sub(1);
      } else if (!IsParked(i) && !InsideOtherSpawner(pos) && !ai->spawning()) {
        if (!trafficCarsFarIndexes[static_cast<size_t>(i)].exchange(true)) _totalFarCars.fetch_add(1);
        ai->Disable(true, true);
        if (pd::Transform* t = trafficCarsTransform[static_cast<size_t>(i)]) t->SetPosition(ParkingPlace(i));
        trafficCarsPositions[static_cast<size_t>(i)] = ParkingPlace(i);
      }
      const bool far = d2 > closerRange * closerRange;
      ai->SetFarRange(far && farRangeFromAmount > 0 && amount.load() >= farRangeFromAmount);
      if (far) {
        if (ai->farRangeCallback) ai->farRangeCallback();
      } else if (ai->closerRangeCallback) {
        ai->closerRangeCallback();
      }
    }
    ++currentFarCar;
    ++time;
  }
  currentFarCar = 0;
  time = 0;
}

// --- finding spawn points ------------------------------------------------------------------------

void TrafficSpawner::BuildLaneBounds() {
  laneBounds_.clear();
  if (!core_) return;
  const auto& lanes = core_->network.lanes();
  laneBounds_.reserve(lanes.size());
  for (const Lane& L : lanes) {
    LaneBounds b;
    for (int p = 0; p < L.pointCount(); ++p) {
      const Vector3& q = L.points[static_cast<size_t>(p)].position;
      if (p == 0) {
        b.min = b.max = q;
        continue;
      }
      b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y), std::min(b.min.z, q.z)};
      b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y), std::max(b.max.z, q.z)};
    }
    b.centerX = 0.5f * (b.min.x + b.max.x);
    b.centerZ = 0.5f * (b.min.z + b.max.z);
    b.radius = 0.5f * std::sqrt((b.max.x - b.min.x) * (b.max.x - b.min.x) + (b.max.z - b.min.z) * (b.max.z - b.min.z)) + 1.f;
    laneBounds_.push_back(b);
  }
}

TrafficSpawner::RingFit TrafficSpawner::LaneRingFit(int lane, const Vector3& c) const {
  if (lane < 0 || lane >= static_cast<int>(laneBounds_.size())) return RingFit::Partly;
  const LaneBounds& b = laneBounds_[static_cast<size_t>(lane)];
  // A metre of slack each way, so a point that rounding puts on the other side of an edge is
  // still tested on its own.
  constexpr float kSlack = 1.f;
  auto gap = [](float lo, float hi, float v) {
    const float d = lo - v > 0.f ? lo - v : (v - hi > 0.f ? v - hi : 0.f);
    return d - kSlack > 0.f ? d - kSlack : 0.f;
  };
  auto reach = [](float lo, float hi, float v) {
    const float a = std::abs(v - lo), b = std::abs(v - hi);
    return (a > b ? a : b) + kSlack;
  };
  // Heights only add to a point's distance, so the flat distance rules a lane out or puts it past
  // the inner edge.
  const float nx = gap(b.min.x, b.max.x, c.x), nz = gap(b.min.z, b.max.z, c.z);
  const float near2 = nx * nx + nz * nz;
  if (near2 >= maxDistanceSQRMax) return RingFit::Outside;
  if (near2 <= maxDistanceSQRMin) return RingFit::Partly;
  const float fx = reach(b.min.x, b.max.x, c.x), fy = reach(b.min.y, b.max.y, c.y), fz = reach(b.min.z, b.max.z, c.z);
  return fx * fx + fy * fy + fz * fz < maxDistanceSQRMax ? RingFit::Inside : RingFit::Partly;
}

namespace {
// The runs of candidate points a scan finds, in order. The ring of candidates keeps only the last
// 100 points written to it, so of a long scan only the newest runs that make those up are kept, and
// written at the end to the places they would have had.
class CandidateRuns {
 public:
  static constexpr int kRing = TrafficSpawner::kPointsIndexSize;

  void Add(int lane, int first, int count) {
    if (count <= 0) return;
    total_ += count;
    if (size_ == kCap) Drop();
    runs_[Wrap(head_ + size_)] = {lane, first, count};
    ++size_;
    kept_ += count;
    while (size_ > 1 && kept_ - runs_[head_].count >= kRing) Drop();
  }
  // Writes the points into `ring` from `cursor` on, as one point after the other would have, and
  // moves the cursor past them all.
  void WriteInto(PointsIndex* ring, int& cursor) const {
    int64_t skip = kept_ > kRing ? kept_ - kRing : 0;
    int at = static_cast<int>((cursor + (total_ - kept_ + skip) % kRing) % kRing);
    for (int r = 0; r < size_; ++r) {
      const Run& run = runs_[Wrap(head_ + r)];
      if (skip >= run.count) {
        skip -= run.count;
        continue;
      }
      for (int k = static_cast<int>(skip); k < run.count; ++k) {
        ring[at] = {run.lane, run.first + k};
        if (++at == kRing) at = 0;
      }
      skip = 0;
    }
    cursor = static_cast<int>((cursor + total_ % kRing) % kRing);
  }

 private:
  struct Run {
    int lane = 0, first = 0, count = 0;
  };
  // Every run holds a point, so the newest 100 runs always hold the last 100 points.
  static constexpr int kCap = kRing + 1;
  void Drop() {
    kept_ -= runs_[head_].count;
    head_ = Wrap(head_ + 1);
    --size_;
  }
  static int Wrap(int i) { return i >= kCap ? i - kCap : i; }  // i below 2 * kCap
  Run runs_[kCap];
  int head_ = 0, size_ = 0;
  int64_t kept_ = 0, total_ = 0;
};
}  // namespace

void TrafficSpawner::NearLaneScanWorker(const Vector3& center, int rounds) {
  auto& lanes = core_->network.lanes();
  const int laneCount = static_cast<int>(lanes.size());
  if (laneCount == 0) return;
  // The scan goes point by point, lane by lane, and a point counts when it lies in the ring and it
  // and the three after it are free. It pauses after 500 points; nothing else moves meanwhile, so
  // whole stretches are settled at once: a lane beyond the ring, a lane with no point held (every
  // point but its last three is free), a lane inside the ring (no distances to test), a run of
  // points that a held point rules out. The ring of candidates is written once, at the end.
  std::lock_guard lock(lock2);
  const Vector3 laneCenter = center - globalPointOffset;  // the centre in the lanes' own frame
  const float outer = std::sqrt(maxDistanceSQRMax);
  CandidateRuns runs;
  auto write = [&](int lane, int first, int count) { runs.Add(lane, first, count); };
  for (int round = 0; round < rounds; ++round) {
    for (;;) {
      if (laneIndex1 >= laneCount) laneIndex1 = 0;
      const Lane& L = lanes[static_cast<size_t>(laneIndex1)];
      const int n = L.pointCount();
      if (pointIndex1 >= n || (L.vehicleTypeMask & poolTypeMask_) == 0) {
        pointIndex1 = 0;
        ++laneIndex1;
        if (++checkNearLanesTimer > kWorkerScanBudget) break;
        continue;
      }
      // The points of this lane the round still has room for: [pointIndex1, end).
      const int end = std::min(n, pointIndex1 + kWorkerScanBudget + 1 - checkNearLanesTimer);
      RingFit fit = RingFit::Outside;
      if (const LaneBounds* b = laneIndex1 < static_cast<int>(laneBounds_.size()) ? &laneBounds_[static_cast<size_t>(laneIndex1)] : nullptr) {
        // Beyond the ring by its circle: no point of it can count.
        const float dx = laneCenter.x - b->centerX, dz = laneCenter.z - b->centerZ, reach = outer + b->radius;
        if (dx * dx + dz * dz < reach * reach) fit = LaneRingFit(laneIndex1, laneCenter);
      } else {
        fit = LaneRingFit(laneIndex1, laneCenter);
      }
      if (fit != RingFit::Outside) {
        const pd::LanePoint* pts = L.points.data();
        auto inRing = [&](int p) {
          const float d2 = Vector3::SqrDistance(pts[p].position + globalPointOffset, center);
          return d2 > maxDistanceSQRMin && d2 < maxDistanceSQRMax;
        };
        int run = -1;  // first point of the current run of counted points, -1 for none
        if (L.NoPointHeld()) {
          // Every point has three free ones after it but the last three.
          const int last = std::min(end, n - 3);
          if (fit == RingFit::Inside) {
            write(laneIndex1, pointIndex1, last - pointIndex1);
          } else {
            for (int p = pointIndex1; p < last; ++p) {
              const bool counts = inRing(p);
              if (counts && run < 0) run = p;
              if (!counts && run >= 0) {
                write(laneIndex1, run, p - run);
                run = -1;
              }
            }
            if (run >= 0) write(laneIndex1, run, last - run);
          }
        } else {
          int freeEnd = pointIndex1;  // every point in [p, freeEnd) is known to be free
          for (int p = pointIndex1; p < end;) {
            if (freeEnd < p) freeEnd = p;
            while (freeEnd < n && freeEnd <= p + 3 && pts[freeEnd].IsFree()) ++freeEnd;
            if (freeEnd <= p + 3) {
              // A held point (or the lane's end) at freeEnd: no point up to it can count.
              if (run >= 0) write(laneIndex1, run, p - run);
              run = -1;
              p = freeEnd < n ? freeEnd + 1 : end;
              continue;
            }
            const bool counts = fit == RingFit::Inside || inRing(p);
            if (counts && run < 0) run = p;
            if (!counts && run >= 0) {
              write(laneIndex1, run, p - run);
              run = -1;
            }
            ++p;
          }
          if (run >= 0) write(laneIndex1, run, end - run);
        }
      }
      checkNearLanesTimer += end - pointIndex1;
      pointIndex1 = end;
      if (checkNearLanesTimer > kWorkerScanBudget) break;
    }
    checkNearLanesTimer = 0;
  }
  runs.WriteInto(pointsIndex, currentPointIndex);
}

pd::Routine TrafficSpawner::NearLaneScanMainThread() {
  int checked = 0;
  for (;;) {
    if (!core_ || core_->network.laneCount() == 0) {
      co_await pd::NextFrame();
      continue;
    }
    auto& lanes = core_->network.lanes();
    if (laneIndex1 >= static_cast<int>(lanes.size())) laneIndex1 = 0;
    const Lane& L = lanes[static_cast<size_t>(laneIndex1)];
    if (pointIndex1 >= L.pointCount() || (L.vehicleTypeMask & poolTypeMask_) == 0) {
      pointIndex1 = 0;
      ++laneIndex1;
    } else {
      const int p = pointIndex1++;
      const float d2 = Vector3::SqrDistance(L.points[static_cast<size_t>(p)].position + globalPointOffset, myPosition);
      if (d2 > maxDistanceSQRMin && d2 < maxDistanceSQRMax && L.points[static_cast<size_t>(p)].IsFree()) {
        std::lock_guard lock(lock2);
        pointsIndex[currentPointIndex] = {laneIndex1, p};
        currentPointIndex = (currentPointIndex + 1) % kPointsIndexSize;
      }
    }
    if (++checked >= kMainScanBudget) {
      checked = 0;
      co_await pd::NextFrame();
    }
  }
}

// --- respawning ----------------------------------------------------------------------------------

void TrafficSpawner::RespawnAttempt(const Vector3& center, bool onWorker) {
  if (!core_ || poolSize_ == 0) return;
  pd::RandomGenerator& rng = onWorker ? workerRandom_ : random_;
  PointsIndex candidate;
  {
    std::lock_guard lock(lock2);
    candidate = pointsIndex[rng.Range(0, kPointsIndexSize - 1)];
  }
  Lane* L = core_->network.lane(candidate.lane);
  if (!L || candidate.point < 0 || candidate.point >= L->pointCount()) return;  // a stale entry
  const Vector3 p = L->points[static_cast<size_t>(candidate.point)].position + globalPointOffset;
  const float d2 = Vector3::SqrDistance(p, center);
  int volume = -1;
  if (d2 < maxDistanceSQRMin || d2 > maxDistanceSQRMax || !L->points[static_cast<size_t>(candidate.point)].IsFree() ||
      !ExclusionZonesAllow(p) || !VolumesAllow(p, volume) || InsideOtherSpawner(p))
    return;
  currentVolume = volume;

  const int wanted = amount.load();
  const int parked = _totalFarCars.load();
  if (wanted <= 0 || parked <= 0 || poolSize_ - parked >= wanted) return;
  int slot = -1;
  const int start = rng.Range(0, poolSize_);
  for (int k = 0; k < poolSize_; ++k) {
    int i = (start + k) % poolSize_;
    if (IsParked(i) && TrafficCar(i)) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return;
  while (!L->Carries(TrafficCar(slot)->vehicleType)) {
    int next = -1;
    for (int i = slot + 1; i < poolSize_; ++i)
      if (IsParked(i) && TrafficCar(i)) {
        next = i;
        break;
      }
    if (next < 0) return;
    slot = next;
  }
  SpawnOn(slot, candidate.lane, candidate.point, volume, onWorker);
}

bool TrafficSpawner::SpawnOn(int slot, int laneIndex, int point, int volume, bool onWorker) {
  Lane* L = core_->network.lane(laneIndex);
  VehicleAI* ai = TrafficCar(slot);
  if (!L || !ai || !ai->initialized() || ai->spawning() || ai->isEnabled()) return false;

  pd::ReservedPoints q;
  if (!L->Reserve(ai->agentIndex(), point, 1.5f * ai->depth, q)) return false;
  ai->SetSpawning(true);
  const int k = q.count();
  if (!ai->TakeReservedPoints(q)) {
    for (int n = 0; n < q.count(); ++n) L->points[static_cast<size_t>(q[n].point)].Release(ai->agentIndex());
    ai->SetSpawning(false);
    return false;
  }
  if (pd::TrafficVolume* v = volume >= 0 && volume < static_cast<int>(volumeCache_.size()) ? volumeCache_[static_cast<size_t>(volume)] : nullptr)
    v->AddVehicle(ai);
  const int lane = laneIndex;
  const int placeAt = point + (k - 1) / 2;
  ai->InitializeWaypoints(lane, point + k - 1, point, point, respawnIfUpSideDown);

  // What the main thread does with the vehicle; one pointer captured, so the call allocates nothing.
  struct Placement {
    TrafficSpawner* self;
    VehicleAI* ai;
    int slot, lane, point;
    bool placed;
  } placement{this, ai, slot, lane, placeAt, false};
  std::function<void()> place = [p = &placement] {
    TrafficSpawner& s = *p->self;
    if (!s.gameRunning_.load() || s.close.load()) return;
    GameObject* go = p->ai->gameObject();
    if (!go) return;
    if (!go->activeSelf()) go->SetActive(true);  // deactivated by other code: back in traffic
    s.PlaceOnPoint(go, p->lane, p->point);
    s.trafficCarsPositions[static_cast<size_t>(p->slot)] = go->transform().position();
    p->ai->Enable();
    p->ai->SetSpawning(false);
    if (s.trafficCarsFarIndexes[static_cast<size_t>(p->slot)].exchange(false)) s._totalFarCars.fetch_sub(1);
    p->placed = true;
  };
  bool ran = onWorker ? worker_.SendPlacement(place) : (place(), true);
  if (!ran || !placement.placed) {
    // Cancelled or skipped: give the points back and clear the mark.
    ai->Disable(true, true);
    ai->SetSpawning(false);
    return false;
  }
  return true;
}

bool TrafficSpawner::SpawnAhead(const Vector3& at, const Vector3& heading) {
  if (!core_ || !_Initialized.load()) return false;
  worker_.WaitIdle();
  // The free point nearest `at` (within 12 m) on a lane that runs along `heading`.
  int bestLane = -1, bestPoint = -1;
  float best = 12.f * 12.f;
  const auto& lanes = core_->network.lanes();
  for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
    const Lane& L = lanes[static_cast<size_t>(l)];
    if ((L.vehicleTypeMask & poolTypeMask_) == 0 || L.junction >= 0) continue;
    for (int p = 0; p + 1 < L.pointCount(); ++p) {
      const Vector3 a = L.points[static_cast<size_t>(p)].position + globalPointOffset;
      const float d2 = Vector3::SqrDistance(a, at);
      if (d2 >= best || !L.points[static_cast<size_t>(p)].IsFree()) continue;
      const Vector3 along = L.points[static_cast<size_t>(p + 1)].position - L.points[static_cast<size_t>(p)].position;
      if (along.x * heading.x + along.z * heading.z < 0.7f * along.magnitude() * heading.magnitude()) continue;
      best = d2;
      bestLane = l;
      bestPoint = p;
    }
  }
  if (bestLane < 0) return false;
  const Lane& L = lanes[static_cast<size_t>(bestLane)];
  for (int i = 0; i < poolSize_; ++i) {
    if (!IsParked(i) || !TrafficCar(i) || !L.Carries(TrafficCar(i)->vehicleType)) continue;
    // Near the lane's end the vehicle does not fit: a few points further back, then.
    for (int p = bestPoint; p >= 0 && p > bestPoint - 8; --p)
      if (SpawnOn(i, bestLane, p, -1, false)) return true;
    return false;
  }
  return false;
}

void TrafficSpawner::WorkerJob(double gameSeconds) {
  if (!_Initialized.load() || !core_) return;
  if (gameSeconds <= 0.0) return;  // paused: nothing moves, nothing is placed
  const Vector3 center = workerCenter_;
  int64_t ticks = std::llround(gameSeconds * kTicksPerSecond);
  accumulated_ += std::min(ticks, maxTimeStep > 0 ? maxTimeStep : ticks);
  NearLaneScanWorker(center, kWorkerScanRoundsPerKick);
  workerTime_ += gameSeconds;
  for (int n = 0; n < kMaxRespawnsPerKick && workerTime_ - nextActionTimeDouble > refreshTime && !close.load(); ++n) {
    nextActionTimeDouble += std::max(static_cast<double>(refreshTime), 1e-3);
    if (workerTime_ - nextActionTimeDouble > refreshTime * kMaxRespawnsPerKick) nextActionTimeDouble = workerTime_;
    RespawnAttempt(center, true);
  }
  if (!stepsTraffic || fixedTimeStep <= 0) {
    accumulated_ = 0;
    return;
  }
  const float dt = static_cast<float>(static_cast<double>(fixedTimeStep) / kTicksPerSecond);
  while (accumulated_ >= fixedTimeStep && !close.load()) {
    {
      std::lock_guard lock(core_->mutex);
      core_->simulation.Step(dt);
    }
    accumulated_ -= fixedTimeStep;
  }
}

const pd::MethodTable& TrafficSpawner::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {
                                                              {"InitializeMe", &TrafficSpawner::InitializeMe},
                                                              {"DisableOlderTrafficSpawner", &TrafficSpawner::DisableOlderTrafficSpawner},
                                                          });
  return table;
}

}  // namespace game
