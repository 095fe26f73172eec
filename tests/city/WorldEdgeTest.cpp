#include <gtest/gtest.h>

#include <cmath>

#include "city/WorldEdge.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "tests/scenes/CityFixture.h"

namespace game::testing {
namespace {

using pd::Vector3;

// The city as a returning player finds it, with the police car parked beside the officer.
class WorldEdgeTest : public CityTest {
 protected:
  WorldEdgeTest() {
    edge = engine().FindObjectOfType<WorldEdge>();
    car = engine().Find("policeCar");
  }
  // Whether the point stands on one of the city's streets.
  bool OnAStreet(Vector3 p) const {
    for (const WorldEdge::Road& r : edge->roads) {
      pd::Vector2 d = r.to - r.from;
      float len2 = d.x * d.x + d.y * d.y;
      float t = pd::Mathf::Clamp01(((p.x - r.from.x) * d.x + (p.z - r.from.y) * d.y) / len2);
      float dx = r.from.x + d.x * t - p.x, dz = r.from.y + d.y * t - p.z;
      if (dx * dx + dz * dz <= r.width * r.width * 0.25f) return true;
    }
    return false;
  }
  WorldEdge* edge = nullptr;
  pd::GameObject* car = nullptr;
};

TEST_F(WorldEdgeTest, ACarDrivenIntoTheSeaAndTheOfficerBelowTheGroundComeBackOnARoad) {
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(car, nullptr);
  ASSERT_FALSE(edge->roads.empty());
  // Off the end of the harbour: nothing but water under the car.
  car->transform().SetPosition({1000.f, 2.f, 100.f});
  car->GetComponent<pd::Rigidbody>()->SetVelocity({20.f, 0.f, 0.f});
  RunFor(0.5);
  EXPECT_EQ(edge->putBackCount(), 0) << "still falling into the water";
  RunFor(3.5);
  Vector3 p = car->transform().position();
  EXPECT_GT(p.y, -0.5f);
  EXPECT_LT(p.y, 2.5f);
  EXPECT_TRUE(OnAStreet(p)) << p.x << ", " << p.z;
  EXPECT_LT(car->GetComponent<pd::Rigidbody>()->velocity().magnitude(), 2.f);
  EXPECT_EQ(edge->putBackCount(), 1);

  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  ASSERT_NE(officer, nullptr);
  officer->transform().SetPosition({-300.f, -20.f, 333.f});
  RunFor(1.0);
  Vector3 o = officer->transform().position();
  EXPECT_GT(o.y, -0.5f);
  EXPECT_LT(o.y, 1.f);
  EXPECT_TRUE(OnAStreet(o)) << o.x << ", " << o.z;
}

TEST_F(WorldEdgeTest, TheBarrierStopsACarAtTheLandsEdge) {
  ASSERT_NE(car, nullptr);
  pd::GameObject* north = engine().Find("Barrier_North/Barrier_North_0");
  ASSERT_NE(north, nullptr);
  float edgeZ = north->transform().position().z;
  // Settled on its wheels a few metres short of the northern edge, then flat out towards it.
  car->transform().SetPosition({-300.f, 0.f, edgeZ - 14.f});
  car->transform().SetRotation(pd::Quaternion::identity());
  RunFor(1.0);
  car->GetComponent<pd::Rigidbody>()->SetVelocity({0.f, 0.f, 30.f});
  RunFor(2.0);
  EXPECT_LT(car->transform().position().z, edgeZ);
  EXPECT_GT(car->transform().position().y, -0.5f);
  EXPECT_EQ(edge->putBackCount(), 0);
}

}  // namespace
}  // namespace game::testing
