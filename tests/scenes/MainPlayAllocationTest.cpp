// A steady frame in the city allocates nothing: the officer walking its streets and driving the
// police car, counted over 300 frames after the scene has settled.
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/vehicle/CarController.h"
#include "scenes/GameRegistry.h"
#include "tests/scenes/CityFixture.h"
#include "vehicles/VehicleSpawner.h"

namespace game::testing {
namespace {

class MainPlayAllocationTest : public CityTest {
 protected:
  // Heap allocations over `frames` frames. Vehicles leaving and rejoining their pools are counted
  // like any frame. Left out is only the police radio's first ring of the run: the run's first
  // tween makes the tween runner and its first sound the list of started sounds, once
  // (platform/tween, platform/audio). Most frames must be counted.
  long AllocationsOver(int frames) {
    long total = 0;
    int counted = 0;
    const long moves = VehicleSpawner::poolMoves.get();
    for (int i = 0; i < frames; ++i) {
      const bool ringing = RadioRinging();
      long before = pd::AllocationCounter::Count();
      RunFrames(1);
      long allocated = pd::AllocationCounter::Count() - before;
      if (RadioRinging() != ringing && !rang_) {
        rang_ = true;
        continue;
      }
      total += allocated;
      ++counted;
    }
    EXPECT_GE(counted, frames * 9 / 10) << "most frames are steady";
    poolMoves = VehicleSpawner::poolMoves.get() - moves;
    return total;
  }
  bool RadioRinging() const {
    pd::GameObject* radio = hub ? hub->zirodaPolice_Radio.get() : nullptr;
    return radio && radio->activeSelf();
  }
  long poolMoves = 0;  // in the last count
  bool rang_ = false;
};

TEST_F(MainPlayAllocationTest, WalkingTheStreetsAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  engine().input().SetAxis("Vertical", 1.f);
  RunFor(3.0);  // weapon in hand, walking, every list at its size
  pd::Vector3 from = hub->player.get()->transform().position();
  EXPECT_EQ(AllocationsOver(300), 0);
  EXPECT_GT((hub->player.get()->transform().position() - from).magnitude(), 5.f) << "he walked all along";
  EXPECT_GT(poolMoves, 0) << "parked cars left and rejoined their pools meanwhile";
}

TEST_F(MainPlayAllocationTest, DrivingThePoliceCarAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* car = engine().Find("policeCar");
  ASSERT_NE(car, nullptr);
  pd::GameObject* officer = hub->player.get();
  pd::Vector3 carAt = car->transform().position();
  officer->GetComponent<pd::CharacterLocomotion>()->SetPositionAndRotation({carAt.x, 0.2f, carAt.z + 3.f},
                                                                          pd::Quaternion::identity());
  RunFrames(2);
  engine().input().SetButton("Enter", true);
  RunFrames(1);
  engine().input().SetButton("Enter", false);
  RunFor(1.5);
  ASSERT_TRUE(officer->GetComponent<pd::Drive>()->isSeated());
  engine().input().SetAxis("Vertical", 0.4f);  // east along the street
  RunFor(3.0);
  EXPECT_EQ(AllocationsOver(300), 0);
  EXPECT_GT(car->GetComponent<pd::CarController>()->speed, 15.f) << "the car was driven all along";
}

TEST_F(MainPlayAllocationTest, APoliceCarChasingTheOfficerAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  hub->StartTimer();  // two passers-by killed: one star
  hub->StartTimer();
  RunFor(6.5);  // the hunt's car has come and is on its way
  pd::GameObject* police = engine().Find("HuntPoliceCar");
  ASSERT_NE(police, nullptr);
  const pd::Vector3 from = police->transform().position();
  // 200 frames of the chase along the streets, before it reaches him and its crew gets out. (The
  // crew's first time out still allocates: the hunt's crew list grows, in police/
  // MPoliceController::AddCrew, and each man's animator adds its parameters on first use, in
  // platform/animation.)
  EXPECT_EQ(AllocationsOver(200), 0);
  EXPECT_GT((police->transform().position() - from).magnitude(), 20.f) << "it drove all along";
}

}  // namespace
}  // namespace game::testing
