// A walker who turns on the officer leaves traffic through the spawner and comes back through it.
#include <gtest/gtest.h>

#include "city/traffic/CarIndex.h"
#include "city/traffic/TrafficSpawner.h"
#include "combat/HitBehvaior.h"
#include "core/ZirodaController.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/GridNetwork.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/VehicleAI.h"
#include "tests/combat/CombatFixture.h"

namespace game::testing {
namespace {

class WalkerHandOverTest : public CombatTest {};

TEST_F(WalkerHandOverTest, AWalkerWhoFightsHoldsNoLanePointAndRejoinsThePoolWhenHeStandsDown) {
  engine().RegisterPrefab("TestWalker", [](pd::Engine& e) {
    pd::GameObject* go = e.CreateObject("TestWalker");
    go->AddComponent<pd::VehicleAI>();
    go->AddComponent<pd::BoxCollider>(pd::Vector3{0.6f, 1.8f, 0.6f});
    auto* fight = go->AddComponent<HitBehvaior>();
    // The fighting behaviour starts switched off, so the spawner puts out a plain walker;
    // switching it on later is what starts the hand-over.
    fight->SetEnabled(false);
    fight->behaviorType = 2;
    return go;
  });
  auto* lanes = Make("lanes")->AddComponent<pd::LaneManager>();
  lanes->SetNetwork(pd::BuildGridNetwork({.blocksX = 4, .blocksZ = 4, .blockSize = 100.f}));
  pd::GameObject* holder = Make("trafficSpawner");
  holder->transform().SetPosition({200, 0, 200});
  auto* spawner = holder->AddComponent<TrafficSpawner>();
  spawner->manager = pd::Ref<pd::LaneManager>(lanes);
  // This is the only template in the list, so whichever slot is looked at holds a walker that can
  // fight.
  spawner->cars.push_back({"TestWalker", {}, 1});
  spawner->totalAmountOfCars = 2;
  spawner->amount.store(2);
  spawner->maxDistance = 60.f;
  spawner->offset = 50.f;
  spawner->disableMultiThreading = false;  // the worker runs beside the hand-over
  hub->trafficSpawner = pd::Ref<pd::GameObject>(holder);
  RunFrames(3);
  // The worker runs beside the frames, so the test waits for it to finish before it reads the
  // pool.
  spawner->WaitForWorker();

  pd::VehicleAI* ai = spawner->TrafficCar(0);
  ASSERT_NE(ai, nullptr);
  // The slot number is kept now, because the lookups below must ask for the same slot after he has
  // left it.
  const int slot = ai->GetComponent<CarIndex>()->myIndex;
  auto* fight = ai->GetComponent<HitBehvaior>();
  fight->SetEnabled(true);
  // No frame has run since the behaviour was enabled, so the slot must be emptied within
  // SetEnabled itself.
  EXPECT_EQ(spawner->TrafficCar(slot), nullptr) << "out of the pool's list while he fights";
  // Every point of every lane is searched, since a reservation left behind anywhere would still
  // carry his agent index.
  for (const pd::Lane& lane : lanes->lanes())
    for (const pd::LanePoint& p : lane.points) EXPECT_NE(p.reservedBy(), ai->agentIndex());
  // Ten frames and a finished worker pass give the spawner the chance to put him back too early;
  // the slot must stay empty.
  RunFrames(10);
  spawner->WaitForWorker();
  EXPECT_EQ(spawner->TrafficCar(slot), nullptr);

  ai->gameObject()->SetActive(false);  // he walks off: the behaviour stands down
  EXPECT_EQ(spawner->TrafficCar(slot), ai) << "back in his slot";
  EXPECT_FALSE(fight->enabled()) << "a reused walker comes back peaceful";
  // The wait ends as soon as he is active again; 600 frames is only the limit, after which the
  // check below fails.
  for (int t = 0; t < 600 && !ai->gameObject()->activeSelf(); ++t) RunFrames(1);
  spawner->WaitForWorker();
  EXPECT_TRUE(ai->gameObject()->activeSelf()) << "the spawner brought him back on a lane";
}

}  // namespace
}  // namespace game::testing
