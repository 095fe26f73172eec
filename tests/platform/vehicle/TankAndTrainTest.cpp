// The tank's hull turns on the spot and drives on its tracks, its turret follows the stick within
// the barrel's limits; the train keeps to its track: driven to a stand it stays put, self-driving
// it stands at a stop and at the end of the line and sets off back, and it never runs off an end.
#include <gtest/gtest.h>

#include "platform/paths/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/RailFollower.h"
#include "platform/vehicle/TankController.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class TankTest : public EngineTest {
 protected:
  void SetUp() override {
    {
      Engine::BuildScope scope(engine());
      Make("ground")->AddComponent<BoxCollider>(Vector3{400, 1, 400}, Vector3{0, -0.5f, 0});
      tank = BuildTank(engine(), {.name = "Tank"});
    }
    control = tank->GetComponent<TankController>();
    RunFor(1.0);
  }
  float Heading() const { return tank->transform().eulerAngles().y; }
  GameObject* tank = nullptr;
  TankController* control = nullptr;
};

TEST_F(TankTest, TurnsOnTheSpotAndDrivesStraight) {
  control->SetSteer(1.f);
  RunFor(2.0);
  const Vector3 at = tank->transform().position();
  EXPECT_LT(Vector3(at.x, 0, at.z).magnitude(), 0.6f) << "turning on the spot, not driving off";
  EXPECT_GT(Heading(), 50.f);
  EXPECT_LT(Heading(), 100.f);
  control->SetSteer(0.f);
  RunFor(1.0);
  EXPECT_NEAR(control->yawRate(), 0.f, 2.f);
  const float heading = Heading();
  control->SetThrottle(1.f);
  RunFor(4.0);
  const Vector3 moved = tank->transform().position() - at;
  EXPECT_GT(Vector3(moved.x, 0, moved.z).magnitude(), 20.f);
  EXPECT_NEAR(Heading(), heading, 3.f);
  EXPECT_LE(control->speed, control->maxSpeed * 1.02f);
}

TEST_F(TankTest, TheTurretTurnsWithTheStickAndTheBarrelStaysWithinItsLimits) {
  engine().input().SetAxis("Mouse X", 1.f);
  engine().input().SetAxis("Mouse Y", 1.f);
  RunFrames(5);
  EXPECT_NEAR(control->turretYaw, 25.f, 0.01f);
  EXPECT_FLOAT_EQ(control->barrelPitch, control->barrelMaxPitch);
  GameObject* fire = tank->transform().Find("Turret/Barrel/FirePoint")->gameObject();
  EXPECT_GT(fire->transform().position().x, 1.f) << "the muzzle swings right with the turret";
  // Nobody in it: the stick does nothing.
  control->canControl = false;
  RunFrames(3);
  EXPECT_NEAR(control->turretYaw, 25.f, 0.01f);
}

class TrainTest : public EngineTest {
 protected:
  void SetUp() override {
    Engine::BuildScope scope(engine());
    auto* path = Make("track")->AddComponent<CinematicPath>();
    path->looped = false;
    path->points = {{0, 0, 0}, {0, 0, 200}, {0, 0, 400}};
    train = Make("train")->AddComponent<RailFollower>();
    train->path = path;
    for (int i = 0; i < 3; ++i) {
      GameObject* c = Make("carriage");
      auto* rb = c->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      train->carriages.emplace_back(c);
    }
    train->spacing = 10.f;
    train->position = 100.f;
  }
  RailFollower* train = nullptr;
};

TEST_F(TrainTest, DrivenToAStandItStaysAndNeverRunsOffTheEnd) {
  train->canControl = true;
  train->SetThrottle(1.f);
  RunFor(4.0);
  EXPECT_GT(train->speed, 5.f);
  train->SetThrottle(-1.f);
  RunFor(6.0);
  EXPECT_LT(train->speed, 0.f) << "braked, then ran back";
  train->SetThrottle(0.f);
  RunFor(8.0);
  const float stood = train->position;
  RunFor(5.0);
  EXPECT_FLOAT_EQ(train->position, stood);
  // Backwards the rear carriage stops at the start of the track.
  train->SetThrottle(-1.f);
  RunFor(30.0);
  EXPECT_FLOAT_EQ(train->position, train->trainLength());
  EXPECT_FLOAT_EQ(train->speed, 0.f);
  EXPECT_NEAR(train->carriages[2]->transform().position().z, 0.f, 0.01f);
}

TEST_F(TrainTest, SelfDrivingItStandsAtAStopAndAtTheEndThenSetsOffBack) {
  train->stops = {200.f};
  train->stopWait = 10.f;
  RunFor(18.0);
  // The train's middle at the stop.
  EXPECT_NEAR(train->position - train->trainLength() * 0.5f, 200.f, 0.1f);
  EXPECT_TRUE(train->isStopped());
  EXPECT_GT(train->standing(), 0.f);
  RunFor(10.0);
  EXPECT_FALSE(train->isStopped());
  RunFor(25.0);
  EXPECT_NEAR(train->position, 400.f, 0.1f) << "stood at the end of the line";
  EXPECT_TRUE(train->isStopped());
  RunFor(16.0);
  EXPECT_EQ(train->direction, -1);
  EXPECT_LT(train->position, 390.f);
  EXPECT_NEAR(train->carriages[0]->transform().position().z, train->position, 0.5f);
}

}  // namespace
}  // namespace pd::testing
