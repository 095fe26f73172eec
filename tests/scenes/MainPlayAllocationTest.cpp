// A steady frame in the city allocates nothing: the officer walking its streets and driving the
// police car, counted over 300 frames after the scene has settled, and a police car chasing him
// until its crew gets out.
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/RoutineFramePool.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/vehicle/CarController.h"
#include "police/MPoliceController.h"
#include "scenes/GameRegistry.h"
#include "tests/scenes/CityFixture.h"
#include "vehicles/VehicleSpawner.h"

namespace game::testing {
namespace {

class MainPlayAllocationTest : public CityTest {
 protected:
  // Heap allocations over `frames` frames, every one counted: vehicles leaving and rejoining
  // their pools, the police radio's first ring of the run, a crew's first time out of its car.
  // Under the address sanitizer each timed routine's frame is a heap block by design; those are
  // left out.
  long AllocationsOver(int frames) {
    const long moves = VehicleSpawner::poolMoves.get();
    const long unpooled = pd::routine_pool::UnpooledFrames();
    const long before = pd::AllocationCounter::Count();
    radioRang = false;
    for (int i = 0; i < frames; ++i) {
      const bool ringing = RadioRinging();
      RunFrames(1);
      radioRang = radioRang || (!ringing && RadioRinging());
    }
    poolMoves = VehicleSpawner::poolMoves.get() - moves;
    return pd::AllocationCounter::Count() - before - (pd::routine_pool::UnpooledFrames() - unpooled);
  }
  bool RadioRinging() const {
    pd::GameObject* radio = hub ? hub->zirodaPolice_Radio.get() : nullptr;
    return radio && radio->activeSelf();
  }
  long poolMoves = 0;      // in the last count
  bool radioRang = false;  // the radio began to ring during the last count
};

TEST_F(MainPlayAllocationTest, WalkingTheStreetsAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  engine().input().SetAxis("Vertical", 1.f);
  RunFor(3.0);  // weapon in hand, walking, every list at its size
  pd::Vector3 from = hub->player.get()->transform().position();
  EXPECT_EQ(AllocationsOver(300), 0);
  EXPECT_GT((hub->player.get()->transform().position() - from).magnitude(), 5.f) << "he walked all along";
  EXPECT_GT(poolMoves, 0) << "parked cars left and rejoined their pools meanwhile";
  EXPECT_TRUE(radioRang) << "the radio's first ring of the run was among the frames";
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
  // The chase along the streets, the car reaching him and its crew's first time out of it.
  EXPECT_EQ(AllocationsOver(600), 0);
  MPoliceController* hunt = MPoliceController::Instance.get().get();
  ASSERT_NE(hunt, nullptr);
  EXPECT_FALSE(hunt->activeCrew.empty()) << "its crew got out meanwhile";
  EXPECT_GT((police->transform().position() - from).magnitude(), 20.f) << "it drove all along";
}

}  // namespace
}  // namespace game::testing
