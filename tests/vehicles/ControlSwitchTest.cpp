// The flying car on a flat ground: below the take-off thrust it drives with the car's weight; at
// 0.55 it lifts off light and sluggish; back on the ground with the thrust down it drives again;
// the officer getting out leaves it standing with the engine off.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/EngineFixture.h"
#include "vehicles/ControlSwitch.h"

namespace game::testing {
namespace {

class ControlSwitchTest : public pd::testing::EngineTest {
 protected:
  void SetUp() override {
    {
      pd::Engine::BuildScope scope(engine());
      Make("ground")->AddComponent<pd::BoxCollider>(pd::Vector3{200, 1, 200}, pd::Vector3{0, -0.5f, 0});
      car = pd::BuildFlyingCar(engine(), {.name = "flyingCar"});
      car->AddComponent<ControlSwitch>();
    }
    RunFor(1.0);
    flying = car->GetComponent<pd::FlyingCarController>();
    body = car->GetComponent<pd::Rigidbody>();
  }
  pd::GameObject* car = nullptr;
  pd::FlyingCarController* flying = nullptr;
  pd::Rigidbody* body = nullptr;
};

TEST_F(ControlSwitchTest, SwitchesAtTheTakeOffThrustWithTheWeightsOfEachMode) {
  flying->SetThrust(0.54f);
  RunFor(0.5);
  EXPECT_FALSE(flying->isFlying);
  flying->SetThrust(0.55f);
  RunFrames(2);
  ASSERT_TRUE(flying->isFlying);
  EXPECT_FLOAT_EQ(body->mass, ControlSwitch::kFlyingMass);
  EXPECT_FLOAT_EQ(body->drag, 2.f);
  EXPECT_FLOAT_EQ(body->angularDrag, 4.f);
  EXPECT_FALSE(car->GetComponent<pd::CarController>()->enabled());
  flying->SetThrust(0.3f);
  RunFor(4.0);  // sinks back onto the ground
  ASSERT_FALSE(flying->isFlying);
  EXPECT_FLOAT_EQ(body->mass, 1000.f);
  EXPECT_FLOAT_EQ(body->drag, 0.01f);
  EXPECT_FLOAT_EQ(body->angularDrag, 0.5f);
  EXPECT_TRUE(car->GetComponent<pd::CarController>()->enabled());
}

TEST_F(ControlSwitchTest, GettingOutLeavesItStandingOnTheGroundWithTheEngineOff) {
  flying->SetThrust(0.9f);
  RunFor(1.0);
  ASSERT_TRUE(flying->isFlying);
  car->GetComponent<ControlSwitch>()->DisableConstrollers();
  EXPECT_FALSE(flying->isFlying);
  EXPECT_FLOAT_EQ(flying->thrust, 0.f);
  EXPECT_FLOAT_EQ(body->mass, 1000.f);
  EXPECT_FLOAT_EQ(body->drag, 1.f);
  EXPECT_FALSE(car->GetComponent<pd::CarController>()->engineRunning);
  EXPECT_FLOAT_EQ(car->GetComponent<ControlSwitch>()->EnginePitch(0.5f), 0.875f);
}

}  // namespace
}  // namespace game::testing
