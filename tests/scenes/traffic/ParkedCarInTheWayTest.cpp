// A car parked in a traffic lane (a job's police car, a car the officer left) stops the traffic
// that comes up behind it: the traffic car holds behind it instead of shoving it down the street,
// and drives on once it is gone.
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"
#include "tests/scenes/traffic/DrivingTrafficCar.h"

namespace game::testing {
namespace {

class ParkedCarInTheWayTest : public pd::testing::EngineTest {
 protected:
  ParkedCarInTheWayTest() { InstallGame(engine()); }
};

TEST_F(ParkedCarInTheWayTest, TrafficHoldsBehindAParkedCarAndDrivesOnWhenItHasGone) {
  pd::PlayerRecord::SetInt("ZirodaIntro", 1);
  pd::PlayerRecord::SetInt("IntroMission", 1);
  engine().LoadScene("MainPlay");
  RunFor(6.0);  // the traffic fills its ring and gets going
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  auto* spawner = hub->trafficSpawner->GetComponent<TrafficSpawner>();
  ASSERT_NE(spawner, nullptr);
  spawner->WaitForWorker();
  pd::VehicleAI* ai = DrivingTrafficCar(*spawner, hub->player->transform().position(), 40.f);
  ASSERT_NE(ai, nullptr) << "no traffic car on the move";
  const pd::TrafficAgent& car = AgentOf(*ai);

  // A parked car 8 m ahead of it in its lane, the way it goes.
  const pd::Vector3 at = car.position + car.forward * 8.f + pd::Vector3::up() * 0.6f;
  pd::GameObject* parked = pd::BuildCar(engine(), {.name = "ParkedInTheWay", .position = at,
                                                   .rotation = pd::Quaternion::LookRotation(car.forward)});
  ASSERT_NE(parked, nullptr);
  if (auto* wheels = parked->GetComponent<pd::WheeledVehicle>()) wheels->canControl = false;
  RunFor(4.0);
  spawner->WaitForWorker();
  pd::Vector3 moved = parked->transform().position() - at;
  moved.y = 0.f;
  EXPECT_LT(moved.magnitude(), 1.f) << "the parked car is not pushed along";
  EXPECT_LT(car.speed, 0.5f) << "the traffic car holds behind it";
  EXPECT_GT(pd::Vector3::Distance(car.position, parked->transform().position()), 3.f);

  engine().Destroy(parked);
  RunFor(3.0);
  spawner->WaitForWorker();
  EXPECT_GT(car.speed, 2.f) << "with the way clear it drives on";
}

}  // namespace
}  // namespace game::testing
