// The plane's stick: the mouse pushes it, it springs back to the middle, it stops at its range;
// with the keys it makes the plane controller's inputs; the plane camera banks while it is on.
#include <gtest/gtest.h>

#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/core/HubFixture.h"
#include "vehicles/Airplane.h"

namespace game::testing {
namespace {

class AirplaneStickTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    pd::Engine::BuildScope scope(engine());
    camera = Make("planeCamera")->AddComponent<pd::JetCamera>();
    hub->planeCamera = camera;
    pd::GameObject* plane = pd::BuildAeroplane(engine(), {.name = "Plane", .position = {0, 50, 0}});
    stick = plane->AddComponent<Airplane>();
    stick->SetEnabled(false);
  }
  pd::JetCamera* camera = nullptr;
  Airplane* stick = nullptr;
};

TEST_F(AirplaneStickTest, TheMousePushesTheStickWhichSpringsBackAndStopsAtItsRange) {
  RunFrames(1);
  EXPECT_TRUE(camera->onSurface);
  stick->SetEnabled(true);
  EXPECT_FALSE(camera->onSurface) << "banks with the plane while it flies";

  // A small push: the stick moves by the mouse × frame time × smoothness, less what springs back.
  engine().input().SetAxis("Mouse X", 1.f);
  RunFrames(1);
  const float dt = pd::Time::deltaTime();
  EXPECT_NEAR(stick->x, dt * 0.3f * (1.f - 3.f * dt), 1e-6f);
  EXPECT_NEAR(stick->yawInput(), stick->x / 0.03f, 1e-5f);
  // Held on: it stops at its range, a full yaw.
  RunFor(1.0);
  EXPECT_FLOAT_EQ(stick->x, 0.03f);
  EXPECT_FLOAT_EQ(stick->yawInput(), 1.f);
  // Let go: back towards the middle at 3 per second.
  engine().input().SetAxis("Mouse X", 0.f);
  RunFor(1.0);
  EXPECT_LT(stick->x, 0.03f * 0.06f);
  EXPECT_GT(stick->x, 0.f);

  // Up and down (gentler: held on, it settles just short of its range): the stick's y on top of
  // the keys, within a full input; invertY turns it round.
  engine().input().SetAxis("Mouse Y", 1.f);
  RunFor(2.0);
  EXPECT_NEAR(stick->y, 0.03f, 0.002f);
  EXPECT_NEAR(stick->pitchInput(), stick->y / 0.03f, 1e-5f);
  engine().input().SetAxis("Vertical", -0.5f);
  RunFrames(1);
  EXPECT_NEAR(stick->pitchInput(), -0.5f + stick->y / 0.03f, 1e-5f);
  stick->invertY = true;
  RunFrames(1);
  EXPECT_FLOAT_EQ(stick->pitchInput(), -1.f);
  engine().input().SetAxis("Mouse Y", 0.f);
  engine().input().SetAxis("Vertical", 0.f);

  stick->SetEnabled(false);
  EXPECT_TRUE(camera->onSurface);
  EXPECT_EQ(stick->x, 0.f) << "centred when the officer gets out";
}

}  // namespace
}  // namespace game::testing
