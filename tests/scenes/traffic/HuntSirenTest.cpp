// The city's traffic gives way to the hunt's cars: a car of the hunt that chases the officer with
// its lights on comes up behind a traffic car, and the traffic car pulls over to the kerb and slows
// down; a hunt car that has stopped chasing (its crew got out) makes nobody give way.
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "police/MPoliceCar.h"
#include "police/MPoliceController.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"
#include "tests/scenes/traffic/DrivingTrafficCar.h"

namespace game::testing {
namespace {

class HuntSirenTest : public pd::testing::EngineTest {
 protected:
  HuntSirenTest() { InstallGame(engine()); }

};

TEST_F(HuntSirenTest, TrafficAheadOfAChasingHuntCarPullsOverAndOneThatStoppedChasingIsIgnored) {
  pd::PlayerRecord::SetInt("ZirodaIntro", 1);
  pd::PlayerRecord::SetInt("IntroMission", 1);
  engine().LoadScene("MainPlay");
  RunFor(6.0);  // the traffic fills its ring and gets going
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  hub->StartTimer();  // two civilians down: a hunt is on
  hub->StartTimer();
  RunFrames(2);
  MPoliceController* hunt = MPoliceController::Instance.get().get();
  ASSERT_TRUE(hunt && hunt->isActiveAndEnabled());
  auto* spawner = hub->trafficSpawner->GetComponent<TrafficSpawner>();
  ASSERT_NE(spawner, nullptr);

  for (bool chasing : {true, false}) {
    spawner->WaitForWorker();
    pd::VehicleAI* ai = DrivingTrafficCar(*spawner, hub->player->transform().position(), 70.f);
    ASSERT_NE(ai, nullptr) << "no traffic car on the move";
    const pd::TrafficAgent& car = AgentOf(*ai);
    const float speedBefore = car.speed;
    // The hunt car 15 m behind it in its lane, facing its way.
    pd::GameObject* huntCar = engine().CreateObject(chasing ? "HuntCarChasing" : "HuntCarParked");
    huntCar->transform().SetPositionAndRotation(car.position - car.forward * 15.f, pd::Quaternion::LookRotation(car.forward));
    auto* police = huntCar->AddComponent<MPoliceCar>();
    police->isActivated = true;
    if (!chasing) police->SetEnabled(false);
    hunt->activePoliceCars.emplace_back(huntCar);
    RunFor(1.0);
    spawner->WaitForWorker();
    if (chasing) {
      EXPECT_GT(car.pullOver, 0.5f) << "it pulls over to the kerb";
      EXPECT_LT(car.speed, speedBefore - 2.f) << "and slows down";
    } else {
      EXPECT_EQ(car.pullOver, 0.f);
    }
    hunt->RemoveFromList(huntCar);
    engine().Destroy(huntCar);
    RunFor(3.0);
  }
}

}  // namespace
}  // namespace game::testing
