// The traffic spawner on a small street grid: how many vehicles start and stay live, parking by
// distance, the worker's pause, disable and restart, and the shared counts staying true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "city/traffic/TrafficSpawner.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/GridNetwork.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/VehicleAI.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

using pd::GameObject;
using pd::Vector3;

GameObject* MakeCar(pd::Engine& e, const char* name = "TestCar") {
  GameObject* go = e.CreateObject(name);
  go->AddComponent<pd::VehicleAI>();
  go->AddComponent<pd::BoxCollider>(Vector3{1.8f, 1.4f, 4.f});
  return go;
}

class TrafficSpawnerTest : public pd::testing::EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  TrafficSpawnerTest() {
    engine().RegisterPrefab("TestCar", [](pd::Engine& e) { return MakeCar(e); });
    lanes_ = Make("lanes")->AddComponent<pd::LaneManager>();
    lanes_->SetNetwork(pd::BuildGridNetwork({.blocksX = 4, .blocksZ = 4, .blockSize = 100.f}));
  }
  // A spawner at `at` pooling `pool` test cars with `amount` live at most; threaded per the test's
  // parameter (where a test has one).
  TrafficSpawner* Spawner(int pool, int amount, Vector3 at = {200, 0, 200}, bool threaded = false) {
    GameObject* go = Make("trafficSpawner");
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<TrafficSpawner>();
    s->manager = lanes_;
    s->cars.push_back({"TestCar", {}, 1});
    s->totalAmountOfCars = pool;
    s->amount.store(amount);
    s->maxDistance = 60.f;
    s->offset = 50.f;
    s->disableMultiThreading = !threaded;
    return s;
  }
  void Run(TrafficSpawner* s, double seconds) {
    RunFor(seconds);
    s->WaitForWorker();
  }
  int ParkedFlags(TrafficSpawner* s) {
    int n = 0;
    for (int i = 0; i < s->poolSize(); ++i) n += s->IsParked(i);
    return n;
  }
  // What must hold whatever the threads did: the count matches the marks, no parked vehicle holds
  // a lane point or is left half spawned, and no point is held by an agent that is not driving.
  void ExpectConsistent(TrafficSpawner* s) {
    EXPECT_EQ(s->totalFarCars(), ParkedFlags(s));
    pd::TrafficSimulation& sim = lanes_->simulation();
    for (int i = 0; i < s->poolSize(); ++i) {
      pd::VehicleAI* ai = s->TrafficCar(i);
      ASSERT_NE(ai, nullptr);
      EXPECT_FALSE(ai->spawning()) << i;
      if (s->IsParked(i)) {
        EXPECT_TRUE(sim.agent(ai->agentIndex()).path.empty()) << i;
      }
    }
    for (const pd::Lane& lane : lanes_->lanes())
      for (const pd::LanePoint& p : lane.points)
        if (!p.IsFree()) {
          ASSERT_TRUE(sim.valid(p.reservedBy()));
          EXPECT_TRUE(sim.agent(p.reservedBy()).has(pd::TrafficAgent::kEnabled));
        }
  }

  pd::LaneManager* lanes_;
};

TEST_F(TrafficSpawnerTest, AtMostAmountLessOneStartLiveAndAmountZeroNeverRespawns) {
  struct Case { int amount; int maxLiveAtStart; int maxLiveLater; };
  for (Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{6, 5, 6}}) {
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    engine().RegisterPrefab("TestCar", [](pd::Engine& e) { return MakeCar(e); });
    lanes_ = Make("lanes")->AddComponent<pd::LaneManager>();
    lanes_->SetNetwork(pd::BuildGridNetwork({.blocksX = 4, .blocksZ = 4, .blockSize = 100.f}));
    TrafficSpawner* s = Spawner(20, c.amount);
    RunFrames(1);
    EXPECT_EQ(s->poolSize(), 20);
    EXPECT_LE(s->liveCount(), c.maxLiveAtStart) << c.amount;
    Run(s, 8.0);
    EXPECT_LE(s->liveCount(), c.maxLiveLater) << c.amount;
    if (c.amount > 0) {
      EXPECT_GE(s->liveCount(), 1) << c.amount;
    }
    ExpectConsistent(s);
  }
}

TEST_F(TrafficSpawnerTest, LoweringTheAmountStopsRespawnsButParksNothing) {
  TrafficSpawner* s = Spawner(20, 12);
  Run(s, 6.0);
  const int live = s->liveCount();
  ASSERT_GE(live, 6);
  s->SetAmount(2);
  RunFrames(1);
  EXPECT_EQ(s->liveCount(), live);  // none parked at once
  // From now on only vehicles that drive out of range are parked, and none is respawned.
  int previous = live;
  for (int f = 0; f < 180; ++f) {
    RunFrames(1);
    s->WaitForWorker();
    EXPECT_LE(s->liveCount(), previous) << f;
    previous = s->liveCount();
  }
  ExpectConsistent(s);
}

// Dense traffic: from `farRangeFromAmount` on, the vehicles beyond the closer range step in the
// far-range mode and those within it in full; below it (the game's usual densities) none does.
// Either way a moving vehicle's transform moves on every frame.
TEST_F(TrafficSpawnerTest, DenseTrafficStepsTheFarVehiclesInTheFarRangeModeAndDrawsThemGliding) {
  for (int amount : {12, 8}) {
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    engine().RegisterPrefab("TestCar", [](pd::Engine& e) { return MakeCar(e); });
    lanes_ = Make("lanes")->AddComponent<pd::LaneManager>();
    lanes_->SetNetwork(pd::BuildGridNetwork({.blocksX = 4, .blocksZ = 4, .blockSize = 100.f}));
    TrafficSpawner* s = Spawner(20, amount);
    s->farRangeFromAmount = 10;
    Run(s, 6.0);
    int far = 0, near = 0, stillFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
      std::vector<Vector3> before;
      for (int i = 0; i < s->poolSize(); ++i) before.push_back(s->TrafficCar(i)->transform()->position());
      RunFrames(1);
      s->WaitForWorker();
      for (int i = 0; i < s->poolSize(); ++i) {
        pd::VehicleAI* ai = s->TrafficCar(i);
        if (s->IsParked(i) || !ai->isEnabled()) continue;
        const float d = Vector3::Distance(ai->transform()->position(), s->transform()->position());
        const bool farMode = lanes_->simulation().agent(ai->agentIndex()).has(pd::TrafficAgent::kFarRange);
        if (d > s->closerRange + 5.f) {
          EXPECT_EQ(farMode, amount >= 10) << amount << " slot " << i << " at " << d << " m";
          far += farMode;
        } else if (d < s->closerRange - 5.f) {
          EXPECT_FALSE(farMode) << amount << " slot " << i << " at " << d << " m";
          ++near;
        }
        if (lanes_->simulation().agent(ai->agentIndex()).speed > 1.f && ai->transform()->position() == before[static_cast<size_t>(i)])
          ++stillFrames;
      }
    }
    if (amount >= 10) {
      EXPECT_GT(far, 0);
    }
    EXPECT_EQ(stillFrames, 0) << amount << ": a moving vehicle stood still for a frame";
    ExpectConsistent(s);
  }
}

// What scripts stage with: a parked vehicle put live on the lane nearest a place going a way; none
// where no lane runs that way within 12 m.
TEST_F(TrafficSpawnerTest, SpawnAheadPutsAParkedVehicleOnTheNearestLaneGoingThatWay) {
  TrafficSpawner* s = Spawner(6, 0);  // none live of its own
  Run(s, 0.5);
  ASSERT_EQ(s->liveCount(), 0);
  EXPECT_FALSE(s->SpawnAhead({150, 0, 150}, {1, 0, 0})) << "the middle of a block";
  const Vector3 at{150, 0, 200}, heading{1, 0, 0};
  ASSERT_TRUE(s->SpawnAhead(at, heading));
  EXPECT_EQ(s->liveCount(), 1);
  RunFrames(2);
  s->WaitForWorker();
  for (int i = 0; i < s->poolSize(); ++i) {
    if (s->IsParked(i)) continue;
    const pd::TrafficAgent& a = lanes_->simulation().agent(s->TrafficCar(i)->agentIndex());
    EXPECT_TRUE(a.has(pd::TrafficAgent::kEnabled));
    EXPECT_GT(Vector3::Dot(a.forward, heading), 0.9f);
    EXPECT_LT(Vector3::Distance(a.position, at), 14.f);
  }
  ExpectConsistent(s);
}

TEST_F(TrafficSpawnerTest, FarCheckParksAVehicleBeyondTheOuterBandOrSwitchedOff) {
  struct Case { Vector3 offset; bool deactivate; bool parked; };
  // The outer radius is 110 m: 1.2 × 110² = 14520 = 110² + 44² + 22² (+ a little).
  const Case cases[] = {
      {{110.f, 44.f, 22.f}, false, false},
      {{110.f, 44.f, 22.5f}, false, true},
      {{5.f, 0.f, 5.f}, true, true},
  };
  for (const Case& c : cases) {
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    engine().RegisterPrefab("TestCar", [](pd::Engine& e) { return MakeCar(e); });
    lanes_ = Make("lanes")->AddComponent<pd::LaneManager>();
    lanes_->SetNetwork(pd::BuildGridNetwork({.blocksX = 4, .blocksZ = 4, .blockSize = 100.f}));
    TrafficSpawner* s = Spawner(10, 10, {0, 0, 0});
    RunFrames(2);
    int slot = -1;
    for (int i = 0; i < s->poolSize() && slot < 0; ++i)
      if (!s->IsParked(i)) slot = i;
    ASSERT_GE(slot, 0);
    pd::VehicleAI* ai = s->TrafficCar(slot);
    ai->Disable(true, true);  // held where the test puts it
    ai->transform()->SetPosition(c.offset);
    if (c.deactivate) ai->gameObject()->SetActive(false);
    s->SetAmount(0);  // no respawn muddles the slot
    RunFrames(30);
    EXPECT_EQ(s->IsParked(slot), c.parked) << c.offset.z;
  }
}

TEST_F(TrafficSpawnerTest, ARespawnedVehicleThatOtherCodeSwitchedOffIsActiveAgain) {
  TrafficSpawner* s = Spawner(4, 4);
  RunFrames(2);
  pd::VehicleAI* ai = s->TrafficCar(0);
  s->SetAmount(0);
  ai->gameObject()->SetActive(false);
  RunFrames(10);
  ASSERT_TRUE(s->IsParked(0));
  s->SetAmount(4);
  for (int t = 0; t < 600 && s->IsParked(0); ++t) RunFrames(1);
  ASSERT_FALSE(s->IsParked(0));
  EXPECT_TRUE(ai->gameObject()->activeSelf());
  EXPECT_TRUE(ai->isEnabled());
}

TEST_F(TrafficSpawnerTest, SceneVehiclesFillOneSlotEachWhateverTheirFrequency) {
  TrafficSpawner* s = Spawner(50, 3);
  s->carsArePrefabs = false;
  s->cars.clear();
  for (const char* name : {"a", "b", "c"}) s->cars.push_back({"", MakeCar(engine(), name), 5});
  RunFrames(1);
  ASSERT_EQ(s->poolSize(), 3);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(s->TrafficCar(i)->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(s->cars[0].frequency, 1);
}

TEST_P(TrafficSpawnerTest, NothingMovesOrSpawnsWhileTheGameIsPaused) {
  TrafficSpawner* s = Spawner(20, 10, {200, 0, 200}, GetParam());
  Run(s, 4.0);
  std::vector<Vector3> before;
  for (int i = 0; i < s->poolSize(); ++i) before.push_back(s->TrafficCar(i)->transform()->position());
  const int live = s->liveCount();
  pd::Time::SetTimeScale(0.f);
  Run(s, 3.0);
  for (int i = 0; i < s->poolSize(); ++i) EXPECT_EQ(s->TrafficCar(i)->transform()->position(), before[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(s->liveCount(), live);
  pd::Time::SetTimeScale(1.f);
  Run(s, 2.0);
  float moved = 0;
  for (int i = 0; i < s->poolSize(); ++i) moved += Vector3::Distance(s->TrafficCar(i)->transform()->position(), before[static_cast<size_t>(i)]);
  EXPECT_GT(moved, 5.f);
}

// Switches its spawner off and on in the middle of frames, while the worker may be scanning,
// stepping or waiting for a placement.
class SpawnerToggler : public pd::Component {
 public:
  pd::Ref<TrafficSpawner> spawner;
  int period = 3;
  void Update() override {
    if (TrafficSpawner* s = spawner.get(); s && engine().time().frameCount % static_cast<uint64_t>(period) == 0) s->SetEnabled(!s->enabled());
  }
};

TEST_P(TrafficSpawnerTest, SwitchingOffMidFrameUndoesPendingPlacementsAndSwitchingOnBringsTrafficBack) {
  TrafficSpawner* s = Spawner(30, 20, {200, 0, 200}, GetParam());
  auto* toggler = Make("toggler")->AddComponent<SpawnerToggler>();
  toggler->spawner = s;
  for (int round = 0; round < 40; ++round) {
    // The far spot makes every respawn a placement on the other side of town.
    s->transform()->SetPosition(round % 2 ? Vector3{0, 0, 0} : Vector3{400, 0, 400});
    RunFrames(7);
    s->WaitForWorker();
    ExpectConsistent(s);
  }
  pd::Destroy(toggler);
  s->SetEnabled(true);
  s->transform()->SetPosition({200, 0, 200});
  Run(s, 8.0);
  EXPECT_EQ(s->workerRunning(), GetParam());
  EXPECT_GE(s->liveCount(), 5);
  ExpectConsistent(s);
  // Destroying it with its worker running ends the worker with it.
  pd::Destroy(s->gameObject());
  RunFrames(2);
}

TEST_F(TrafficSpawnerTest, LanesOfOnePointOrNoneAndAPeriodOfZeroFramesAreSafe) {
  pd::LaneNetwork net;
  pd::AddLaneLine(net, {0, 0, 0}, {0, 0, 0.1f}, 3.f, pd::VehicleTypes::kRoad);
  pd::Lane single;
  single.points.emplace_back(Vector3{10, 0, 10});
  net.AddLane(single);
  net.AddLane(pd::Lane{});
  pd::AddLaneLine(net, {20, 0, 0}, {20, 0, 30}, 3.f, pd::VehicleTypes::kRoad);
  lanes_->SetNetwork(std::move(net));
  TrafficSpawner* s = Spawner(8, 8, {0, 0, 0});
  s->N = 0;
  s->initialNotSpawningRadius = 0.f;
  Run(s, 3.0);
  ExpectConsistent(s);
}

// The scan settles whole stretches of lane at once; it must stop, resume and fill the ring of
// candidates exactly as a walk that tests every point in turn, which is checked here round by round
// with points held here and there (and lanes with none held), rings that cover the whole grid, part
// of it or none of it, a ring that moves, a shifted network, and several rounds in one go.
TEST_F(TrafficSpawnerTest, TheNearLaneScanStopsAndFindsAsAWalkPointByPoint) {
  TrafficSpawner* s = Spawner(6, 4);
  RunFrames(1);
  s->SetEnabled(false);  // nothing but the rounds below moves the scan
  int k = 0;
  for (pd::Lane& lane : lanes_->lanes())
    for (pd::LanePoint& p : lane.points)
      if (lane.id % 3 != 1 && (++k % 23 == 0 || k % 37 < 3)) p.TryReserve(9999);
  s->globalPointOffset = {3.f, 0.f, -2.f};

  struct Walk {
    int lane = 0, point = 0, timer = 0, current = 0;
    PointsIndex ring[TrafficSpawner::kPointsIndexSize];
  } walk{s->laneIndex1, s->pointIndex1, s->checkNearLanesTimer, s->currentPointIndex, {}};
  std::copy(std::begin(s->pointsIndex), std::end(s->pointsIndex), std::begin(walk.ring));
  auto walkRound = [&](const std::vector<pd::Lane>& lanes, Vector3 center) {
    for (;;) {
      if (walk.lane >= static_cast<int>(lanes.size())) walk.lane = 0;
      const pd::Lane& L = lanes[static_cast<size_t>(walk.lane)];
      if (walk.point >= L.pointCount() || !L.Carries(pd::VehicleTypes::kCar)) {
        walk.point = 0;
        ++walk.lane;
      } else {
        const int p = walk.point++;
        const float d2 = Vector3::SqrDistance(L.points[static_cast<size_t>(p)].position + s->globalPointOffset, center);
        bool free = p + 3 < L.pointCount();
        for (int q = p; free && q <= p + 3; ++q) free = L.points[static_cast<size_t>(q)].IsFree();
        if (d2 > s->maxDistanceSQRMin && d2 < s->maxDistanceSQRMax && free) {
          walk.ring[walk.current] = {walk.lane, p};
          walk.current = (walk.current + 1) % TrafficSpawner::kPointsIndexSize;
        }
      }
      if (++walk.timer > 500) {
        walk.timer = 0;
        return;
      }
    }
  };
  struct Ring { float maxDistance, offset; };
  for (Ring r : {Ring{60.f, 50.f}, Ring{400.f, 390.f}, Ring{30.f, 5.f}, Ring{150.f, 20.f}}) {
    s->SetMaxDistance(r.maxDistance);
    s->SetOffset(r.offset);
    for (Vector3 center : {Vector3{200, 0, 200}, Vector3{-50, 0, 380}, Vector3{2000, 0, 2000}, Vector3{205, 0, 190}}) {
      for (int round = 0; round < 40;) {
        const int rounds = round % 2 == 0 ? 1 : 7;
        s->NearLaneScanWorker(center, rounds);
        for (int r = 0; r < rounds; ++r) walkRound(lanes_->lanes(), center);
        round += rounds;
        ASSERT_EQ(s->laneIndex1, walk.lane) << r.maxDistance << " round " << round;
        ASSERT_EQ(s->pointIndex1, walk.point) << r.maxDistance << " round " << round;
        ASSERT_EQ(s->checkNearLanesTimer, walk.timer);
        ASSERT_EQ(s->currentPointIndex, walk.current) << r.maxDistance << " round " << round;
        for (int i = 0; i < TrafficSpawner::kPointsIndexSize; ++i) {
          ASSERT_EQ(s->pointsIndex[i].lane, walk.ring[i].lane) << i;
          ASSERT_EQ(s->pointsIndex[i].point, walk.ring[i].point) << i;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MainThreadAndWorker, TrafficSpawnerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Worker" : "MainThread"; });

}  // namespace
}  // namespace game
