// The player-vehicle spawners and pools on the hub rig: the fixed hit buffer, the live-count limit,
// reserved points, the far check's boundary, the pooler's single return, the points' release after
// a vehicle is disabled, and the car cycle's radio and ad timers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/GameLayers.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdManager.h"
#include "tests/core/HubFixture.h"
#include "platform/debug/AllocationCounter.h"
#include "vehicles/CarDriveSource.h"
#include "vehicles/Car_Interior_View.h"
#include "vehicles/DayNight.h"
#include "vehicles/FlightDisplay.h"
#include "vehicles/MBoatSpawner.h"
#include "vehicles/MPlayerCarSpawner.h"
#include "vehicles/MPooler.h"
#include "vehicles/SpawnPointList.h"
#include "vehicles/SpawnSpot.h"

namespace game::testing {
namespace {

constexpr int kCarLayer = LayerNumber(Layer::CarSpawnPoint);

class VehicleSpawnerTest : public HubTest {
 protected:
  void SetUp() override {
    MGameManager::Instance() = MGameManager{};
    BuildHub();
    officer = Make("officer");
    hub->player = pd::Ref<pd::GameObject>(officer);
    RunFrames(1);
  }
  // `n` spawn points on the car layer, 2 m apart along x from the officer.
  void Points(int n, float from = 2.f) {
    pd::Engine::BuildScope scope(engine());
    for (int i = 0; i < n; ++i) {
      pd::GameObject* p = Make(("point" + std::to_string(i)).c_str());
      p->layer = kCarLayer;
      p->transform().SetPosition({from + 2.f * static_cast<float>(i), 0, 0});
      p->AddComponent<SpawnSpot>();
      points.push_back(p);
    }
    RunFrames(1);
  }
  // `n` pooled cars (a drive source each) in the player-car pool.
  void Cars(int n, PoolName pool = PoolName::PlayerCarPool) {
    pd::Engine::BuildScope scope(engine());
    pd::GameObject* holder = pool == PoolName::BoatPool ? hub->boatPool.get() : hub->playerCarPool.get();
    for (int i = 0; i < n; ++i) {
      pd::GameObject* v = Make(("pooled" + std::to_string(i)).c_str(), holder);
      v->AddComponent<CarDriveSource>();
      v->AddComponent<MPooler>()->poolName = pool;
      v->SetActive(false);
    }
    RunFrames(1);
  }
  template <class S>
  S* Spawner(float radius = 50.f, int layer = kCarLayer) {
    pd::Engine::BuildScope scope(engine());
    auto* s = Make("spawner")->AddComponent<S>();
    s->radius = radius;
    s->ignoreMask = 1 << layer;
    for (pd::GameObject* p : points) s->AddPoint(p->GetComponent<SpawnSpot>());
    RunFrames(1);
    return s;
  }
  pd::GameObject* officer = nullptr;
  std::vector<pd::GameObject*> points;
};

TEST_F(VehicleSpawnerTest, OnlyTheBufferedHitsAreUsedAndTheCounterMayReachOneOverTheLimit) {
  Points(8);
  Cars(8);
  auto* s = Spawner<MPlayerCarSpawner>();
  EXPECT_EQ(s->Collect(), 5) << "8 points in range, the first 5 are used";
  EXPECT_EQ(s->SearchAndPlace(), 5);
  EXPECT_EQ(hub->spawnedPlayerCars, 5);
  // The 5 points now held are not found again.
  EXPECT_EQ(s->Collect(), 3);
  hub->spawnedPlayerCars = s->NumberOfVehicle;  // equal to the limit: still places
  EXPECT_TRUE(s->PlaceOn(0));
  EXPECT_EQ(hub->spawnedPlayerCars, s->NumberOfVehicle + 1);
  EXPECT_FALSE(s->PlaceOn(1)) << "past the limit";
}

TEST_F(VehicleSpawnerTest, BoatsTakeThreeHits) {
  const int boatLayer = LayerNumber(Layer::BoatSpawnPoint);
  Points(6);
  for (pd::GameObject* p : points) p->layer = boatLayer;
  RunFrames(1);
  auto* s = Spawner<MBoatSpawner>(50.f, boatLayer);
  EXPECT_EQ(s->Collect(), 3);
}

TEST_F(VehicleSpawnerTest, AVehicleExactlyAtTheRadiusStaysOut) {
  Points(1);
  Cars(1);
  auto* s = Spawner<MPlayerCarSpawner>(50.f);
  ASSERT_EQ(s->SearchAndPlace(), 1);
  pd::GameObject* car = s->spawned.front().get();
  car->transform().SetPosition({50.f, 0, 0});
  EXPECT_EQ(s->CheckFarOnce(), 0);
  EXPECT_TRUE(car->activeSelf());
  car->transform().SetPosition({50.1f, 0, 0});
  EXPECT_EQ(s->CheckFarOnce(), 1);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().parent(), &hub->playerCarPool->transform());
  EXPECT_EQ(hub->spawnedPlayerCars, 0);
  EXPECT_TRUE(s->spawned.empty());
}

TEST_F(VehicleSpawnerTest, APoolerReturnsAVehicleOnceWhoeverCallsIt) {
  Points(2);
  Cars(2);
  auto* s = Spawner<MPlayerCarSpawner>();
  ASSERT_EQ(s->SearchAndPlace(), 2);
  pd::GameObject* car = s->spawned.front().get();
  auto* pooler = car->GetComponent<MPooler>();
  EXPECT_TRUE(pooler->Pooler());   // the drive source after the player left
  EXPECT_FALSE(pooler->Pooler());  // then the far check, or twice
  EXPECT_EQ(hub->spawnedPlayerCars, 1);
  EXPECT_EQ(s->spawned.size(), 1u) << "it left the spawner's list";
  hub->spawnedPlayerCars = 0;
  EXPECT_TRUE(s->spawned.front()->GetComponent<MPooler>()->Pooler());
  EXPECT_EQ(hub->spawnedPlayerCars, 0) << "never below zero";
}

TEST_F(VehicleSpawnerTest, ALongListSearchedThroughItsCellsFindsWhatAWalkFinds) {
  // Spots scattered over a 2 km square, some held; searches of several sizes, some reaching past
  // the edge of the spots, compared with a plain walk of the list in the order the spots were added.
  pd::RandomGenerator random(7);
  SpawnPointList list;
  std::vector<SpawnSpot*> all;
  {
    pd::Engine::BuildScope scope(engine());
    for (int i = 0; i < 400; ++i) {
      pd::GameObject* p = Make(("spot" + std::to_string(i)).c_str());
      pd::Vector3 at{random.Range(-1000.f, 1000.f), random.Range(0.f, 5.f), random.Range(-1000.f, 1000.f)};
      if (i == 1) at = {500.f, 0.f, 500.f};  // for the search whose rim it is on
      p->transform().SetPosition(at);
      auto* spot = p->AddComponent<SpawnSpot>();
      spot->reserved = i % 7 == 0;
      all.push_back(spot);
      list.Add(spot);
    }
  }
  RunFrames(1);
  list.set_cellSize(60.f);
  ASSERT_TRUE(list.usesGrid());
  const pd::Vector3 rimCentre{420.f, 0.f, 500.f};
  struct Search {
    pd::Vector3 at;
    float radius;
  };
  for (const Search& q : {Search{{0, 0, 0}, 150.f}, Search{{900, 0, -950}, 300.f}, Search{{-400, 2, 300}, 35.f},
                          Search{{0, 0, 0}, 5000.f}, Search{rimCentre, 80.f}, Search{{3000, 0, 3000}, 100.f}}) {
    std::vector<SpawnSpot*> walked;
    for (SpawnSpot* spot : all)
      if (!spot->reserved && pd::Vector3::SqrDistance(spot->gameObject()->transform().position(), q.at) <= q.radius * q.radius &&
          walked.size() < SpawnPointList::kMaxOut)
        walked.push_back(spot);
    std::array<SpawnSpot*, SpawnPointList::kMaxOut> out{};
    const int n = list.Collect(q.at, q.radius, out);
    EXPECT_EQ(std::vector<SpawnSpot*>(out.begin(), out.begin() + n), walked) << "radius " << q.radius;
  }
  std::array<SpawnSpot*, 1> one{};
  EXPECT_EQ(list.Collect(rimCentre, 80.f, one), 1);
  EXPECT_EQ(one[0], all[1]) << "on the rim";
}

TEST_F(VehicleSpawnerTest, ACarsPointIsLetGoTenSecondsAfterItIsDisabledAndAPoliceCarKeepsIt) {
  Points(2);
  Cars(1);
  auto* s = Spawner<MPlayerCarSpawner>();
  ASSERT_TRUE((s->Collect(), s->PlaceOn(0)));
  pd::GameObject* car = s->spawned.front().get();
  auto* point0 = points[0]->GetComponent<SpawnSpot>();
  EXPECT_TRUE(point0->reserved);
  car->GetComponent<MPooler>()->Pooler();
  // Taken again at once, onto the other point: the release due for the first must not free it.
  ASSERT_TRUE((s->Collect(), s->PlaceOn(0)));
  auto* point1 = points[1]->GetComponent<SpawnSpot>();
  EXPECT_TRUE(point1->reserved);
  RunFor(9.5);
  EXPECT_TRUE(point0->reserved);
  RunFor(1.0);
  EXPECT_FALSE(point0->reserved) << "released 10 s after the car was disabled";
  EXPECT_TRUE(point1->reserved) << "the car's new point is still held";

  auto* source = car->GetComponent<CarDriveSource>();
  source->isPoliceCar = true;
  car->SetActive(false);
  RunFor(11.0);
  EXPECT_TRUE(point1->reserved) << "a police car keeps its point";
}

TEST_F(VehicleSpawnerTest, TakingACarFromItsPoolAndPuttingItBackAllocatesNothing) {
  // The game's side of a car going out and back: the spawner's search and placement, the drive
  // source's point, lights and cabin, the pooler, and the point let go 10 s later. The first round
  // gives every list its room; the rounds after it must allocate nothing.
  Points(3);
  Cars(2);
  {
    pd::Engine::BuildScope scope(engine());
    for (int i = 0; i < hub->playerCarPool->transform().childCount(); ++i) {
      pd::GameObject* car = hub->playerCarPool->transform().GetChild(i)->gameObject();
      car->GetComponent<CarDriveSource>()->headLight = Make("HeadLight", car);
      Make("Interior", car)->AddComponent<Car_Interior_View>();
    }
  }
  auto* s = Spawner<MPlayerCarSpawner>();
  s->gameObject()->SetActive(false);  // its own timed searches stay out of the count
  for (int round = 0; round < 3; ++round) {
    const long before = pd::AllocationCounter::Count();
    ASSERT_EQ(s->SearchAndPlace(), 2);
    DayNight::Set(round % 2 == 0);
    RunFrames(2);
    while (!s->spawned.empty()) s->spawned.back()->GetComponent<MPooler>()->Pooler();
    RunFor(10.5);  // the points are let go
    const long allocated = pd::AllocationCounter::Count() - before;
    for (pd::GameObject* p : points) ASSERT_FALSE(p->GetComponent<SpawnSpot>()->reserved);
    if (round > 0) {
      EXPECT_EQ(allocated, 0) << "round " << round;
    }
  }
  DayNight::Set(false);
}

TEST_F(VehicleSpawnerTest, OnAFreshRecordTheFirstRadioCallComesAtCycleTwoAndTheWheelAtCycleFiftyFive) {
  pd::PlayerRecord::DeleteKey(keys::FirstPoliceCall);
  {
    pd::Engine::BuildScope scope(engine());
    Make("ads")->AddComponent<pd::AdManager>();
  }
  auto* s = Spawner<MPlayerCarSpawner>();
  RunFrames(1);
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::FirstPoliceCall), keys::FirstPoliceCallValue);
  MGameManager& gm = MGameManager::Instance();
  EXPECT_EQ(gm.maxRadioWait, 2);
  pd::GameObject* radio = hub->zirodaPolice_Radio.get();
  s->TickTimers();
  EXPECT_FALSE(radio->activeSelf());
  s->TickTimers();
  EXPECT_TRUE(radio->activeSelf()) << "cycle 2";
  for (int cycle = 3; cycle < 55; ++cycle) s->TickTimers();
  EXPECT_EQ(gm.adTime, 108);
  s->TickTimers();
  EXPECT_EQ(gm.adTime, 0) << "the spin wheel opened at cycle 55";
  EXPECT_FALSE(radio->activeSelf());
  // A limit lowered below the running count still opens it.
  gm.adTime = 50;
  gm.maxAdTime = 41;
  s->TickTimers();
  EXPECT_EQ(gm.adTime, 0);
}

TEST_F(VehicleSpawnerTest, ATrafficCarTakesAPooledDriverFigureAndGoesWithoutOneWhenThePoolIsEmpty) {
  hub->drivers = {"DriverTemplate"};  // never copied from
  pd::GameObject *car = nullptr, *seat = nullptr;
  CarDriveSource* source = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    car = Make("trafficCar");
    seat = Make("seat", car);
    source = car->AddComponent<CarDriveSource>();
    source->isTrafficCar = true;
    source->trafficDriverLocation = seat;
    car->SetActive(false);
  }
  RunFrames(1);
  car->SetActive(true);
  EXPECT_FALSE(source->tDriver) << "the pool is empty: no figure";
  EXPECT_EQ(seat->transform().childCount(), 0);
  car->SetActive(false);
  pd::GameObject* figure = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    figure = Make("figure", hub->trafficDriverPool.get());
  }
  RunFrames(1);
  car->SetActive(true);
  EXPECT_EQ(source->tDriver.get(), figure);
  EXPECT_EQ(figure->transform().parent(), &seat->transform());
  EXPECT_EQ(hub->trafficDriverPool->transform().childCount(), 0);
}

TEST(FlightDisplayTexts, HeightAndSpeedReadAsTheHudShowsThem) {
  std::string text;
  FlightDisplay::HeightText(12, text);
  EXPECT_EQ(text, "<size=50>12</size> <i>m AGL</i>");
  FlightDisplay::HeightText(FlightDisplay::kNothingBelow, text);
  EXPECT_EQ(text, "<size=50>9999</size> <i>m AGL</i>");
  FlightDisplay::SpeedText(35, text);
  EXPECT_EQ(text, "<size=50>35</size> <i>m/s</i>");
}

}  // namespace
}  // namespace game::testing
