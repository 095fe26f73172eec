/*
 * Checks the lift, drag and thrust formulas on their own, then flies whole vehicles built by the
 * factory. The vehicle tests lay ground or set a sea level, give the controller its inputs, let
 * the physics run for some seconds and read back state such as altitude, speed and mode. Inputs
 * stay as set until changed, so the order of the set and run calls is the flight itself.
 */
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/BoatController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FlightMath.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/JetPackController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class FlightTest : public EngineTest {
 protected:
  // Lays 200 m slabs edge to edge, three across, with their tops at y = 0. The default gives seven
  // rows, from z = -700 to 700.
  void Ground(float halfLength = 600.f) {
    for (float z = -halfLength; z <= halfLength; z += 200.f)
      for (float x = -200.f; x <= 200.f; x += 200.f) {
        GameObject* g = Make("ground");
        g->transform().SetPosition({x, -0.5f, z});
        g->AddComponent<BoxCollider>(Vector3(200, 1, 200));
      }
  }
};

// Lift rises in a line to 1.7 at the stall angle, falls to 0.7 at twice that angle and stays
// there: 22.5 degrees, halfway down, gives 1.2. Below zero the line simply goes on, so -10 gives
// -0.8.
TEST(FlightMathTest, WingLiftsWithTheAngleAndStalls) {
  struct Case {
    float angle;
    float lift;
  };
  // Slope 0.1 per degree, 0.2 at zero, stall at 15 degrees.
  const Case cases[] = {{0.f, 0.2f}, {10.f, 1.2f}, {15.f, 1.7f}, {22.5f, 1.2f}, {30.f, 0.7f}, {60.f, 0.7f}, {-10.f, -0.8f}};
  for (const Case& c : cases)
    EXPECT_NEAR(Flight::LiftCoefficient(c.angle, 0.1f, 0.2f, 15.f), c.lift, 1e-4f) << c.angle << " degrees";
  EXPECT_GT(Flight::DragCoefficient(1.5f, 0.03f, 0.05f), Flight::DragCoefficient(0.5f, 0.03f, 0.05f));
}

TEST(FlightMathTest, ClimbThrustHoldsAndMakesUpForTilt) {
  // Hovering level: exactly the weight; climbing slower than wanted: more; tilted: more again.
  EXPECT_NEAR(Flight::ThrustForClimb(1000.f, 9.81f, 0.f, 0.f, 2.f, 1.f, 1e9f), 9810.f, 1e-2f);
  EXPECT_GT(Flight::ThrustForClimb(1000.f, 9.81f, 0.f, 3.f, 2.f, 1.f, 1e9f), 9810.f);
  EXPECT_GT(Flight::ThrustForClimb(1000.f, 9.81f, 0.f, 0.f, 2.f, 0.9f, 1e9f), 9810.f);
  // The last argument is the limit on thrust; the 1e9 in the other cases is out of reach.
  EXPECT_FLOAT_EQ(Flight::ThrustForClimb(1000.f, 9.81f, 0.f, 5.f, 2.f, 1.f, 5000.f), 5000.f) << "capped";
  // Rising at 20 with no climb wanted would call for a downward force, so the result stops at 0.
  EXPECT_FLOAT_EQ(Flight::ThrustForClimb(1000.f, 9.81f, 20.f, 0.f, 2.f, 1.f, 1e9f), 0.f) << "never pulls down";
}

// The longer ground leaves room for the take-off run from z = -1300. A negative first control
// lifts the nose.
TEST_F(FlightTest, AeroplaneTakesOffClimbsAndStallsWhenSlow) {
  Ground(1400.f);
  GameObject* go = BuildAeroplane(engine(), {.name = "plane", .position = {0, 0, -1300}});
  auto* plane = go->GetComponent<AeroplaneController>();
  RunFor(1.0);
  EXPECT_TRUE(plane->isGrounded);
  plane->SetThrottle(1.f);
  // Roll until flying speed, then lift the nose.
  for (int i = 0; i < 30 * 40 && plane->airspeed < 32.f; ++i) RunFrames(1);
  EXPECT_GE(plane->airspeed, 32.f);
  plane->SetControls(-0.5f, 0.f, 0.f);
  RunFor(2.0);
  plane->SetControls(0.f, 0.f, 0.f);
  RunFor(8.0);
  EXPECT_FALSE(plane->isGrounded);
  EXPECT_GT(plane->altitude, 20.f);
  EXPECT_FALSE(plane->isCrashed);
  EXPECT_FALSE(plane->isStalled);

  // Engine off, nose held up: the airspeed bleeds away and the wing stalls.
  plane->SetThrottle(0.f);
  plane->engineRunning = false;
  plane->SetControls(-1.f, 0.f, 0.f);
  bool stalled = false;
  // Stops at the first stalled frame, so a later recovery cannot hide the stall.
  for (int i = 0; i < 30 * 20 && !stalled; ++i) {
    RunFrames(1);
    stalled = plane->isStalled;
  }
  EXPECT_TRUE(stalled);
}

// The wall stands from the ground to 10 m across the plane's path, and the plane gets throttle but
// no nose-up input, so it meets the wall. The crash must be reported once however long the wreck
// is then simulated.
TEST_F(FlightTest, AeroplaneCrashesIntoAWallOnce) {
  Ground();
  GameObject* wall = Make("hangar");
  wall->transform().SetPosition({0, 5, 0});
  wall->AddComponent<BoxCollider>(Vector3(40, 10, 2));
  GameObject* go = BuildAeroplane(engine(), {.name = "plane", .position = {0, 0, -400}});
  auto* plane = go->GetComponent<AeroplaneController>();
  int crashes = 0;
  plane->onCrash.Subscribe(this, [&] { ++crashes; });
  plane->SetThrottle(1.f);
  RunFor(25.0);
  EXPECT_TRUE(plane->isCrashed);
  EXPECT_EQ(crashes, 1);
  EXPECT_FALSE(plane->engineRunning);
}

TEST_F(FlightTest, JetPackLiftsOffHoversAndFlies) {
  Ground();
  GameObject* go = BuildJetPack(engine(), {.name = "jetPack"});
  auto* pack = go->GetComponent<JetPackController>();
  RunFor(0.5);
  EXPECT_TRUE(pack->isGrounded);
  pack->StartEngine();
  pack->SetLift(1.f);
  RunFor(3.0);
  EXPECT_GT(pack->altitude, 8.f);
  // Zero lift means holding height, not falling. The second that follows lets the climb die out
  // before the height is taken as the reference.
  pack->SetLift(0.f);
  RunFor(1.0);
  float hover = pack->altitude;
  pack->SetStick(0.f, 1.f);
  RunFor(3.0);
  EXPECT_NEAR(pack->altitude, hover, 1.f);
  EXPECT_GT(go->transform().position().z, 15.f);
  pack->TurnOffEngine();
  RunFor(5.0);
  EXPECT_TRUE(pack->isGrounded) << "falls without the engine";
}

// Thrust alone decides the mode here: full thrust lifts the car off and switches its CarController
// off, and 0.3 is too little to stay up, so it sinks, lands and gets the wheels back.
TEST_F(FlightTest, FlyingCarTakesOffWithThrustAndDrivesAgainOnLanding) {
  Ground();
  GameObject* go = BuildFlyingCar(engine(), {.name = "flyingCar"});
  auto* fly = go->GetComponent<FlyingCarController>();
  auto* car = go->GetComponent<CarController>();
  int changes = 0;
  fly->onModeChanged.Subscribe(this, [&](bool) { ++changes; });
  RunFor(1.0);
  car->SetThrottle(1.f);
  RunFor(2.0);
  EXPECT_FALSE(fly->isFlying);
  EXPECT_GT(car->speed, 20.f) << "a car while the thrust is low";

  fly->SetThrust(1.f);
  RunFor(4.0);
  EXPECT_TRUE(fly->isFlying);
  EXPECT_FALSE(car->enabled());
  EXPECT_GT(go->transform().position().y, 8.f);

  fly->SetThrust(0.3f);
  for (int i = 0; i < 30 * 20 && fly->isFlying; ++i) RunFrames(1);
  EXPECT_FALSE(fly->isFlying);
  EXPECT_TRUE(car->enabled());
  // One change for take-off and one for landing; flickering between the modes at touchdown would
  // give more.
  EXPECT_EQ(changes, 2);
  RunFor(2.0);
  EXPECT_EQ(car->groundedWheels(), 4);
}

// Starting at sea level, the hull must settle 0.1 to 0.45 above it, and the low speed shows that
// the bobbing has died down before the throttle opens.
TEST_F(FlightTest, BoatFloatsAtSeaLevelAndMakesWay) {
  RenderLook look = RenderSettings::look.get();
  look.seaLevel = 0.f;
  RenderSettings::look = look;
  GameObject* go = BuildBoat(engine(), {.name = "boat", .position = {0, 0, 0}});
  auto* boat = go->GetComponent<BoatController>();
  RunFor(4.0);
  EXPECT_TRUE(boat->inWater);
  float y = go->transform().position().y;
  EXPECT_GT(y, 0.1f);
  EXPECT_LT(y, 0.45f);
  EXPECT_LT(go->GetComponent<Rigidbody>()->velocity().magnitude(), 0.2f);

  boat->SetThrottle(1.f);
  RunFor(6.0);
  EXPECT_GT(boat->speed, 15.f);
  EXPECT_GT(go->transform().position().z, 15.f);
  float before = go->transform().eulerAngles().y;
  boat->SetSteer(1.f);
  RunFor(3.0);
  // DeltaAngle takes the short way round, so a turn from 350 to 15 degrees counts as 25 and not
  // -335.
  EXPECT_GT(Mathf::DeltaAngle(before, go->transform().eulerAngles().y), 20.f) << "the rudder turns it";
}

}  // namespace
}  // namespace pd::testing
