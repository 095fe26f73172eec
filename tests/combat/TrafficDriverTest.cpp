// The officer takes a car out of the city's traffic: its driver gets out, and 3 s later he stands
// as a fighter with a pistol or runs from the officer.
#include <gtest/gtest.h>

#include "combat/CarDriverBehvaior.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/traffic/VehicleAI.h"
#include "tests/weapons/WeaponsFixture.h"
#include "vehicles/CarDriveSource.h"

namespace game::testing {
namespace {

// The nearest live traffic car with its driver in his seat.
CarDriveSource* NearestTrafficCar(pd::Engine& e, const pd::Vector3& at) {
  std::vector<CarDriveSource*> cars;
  e.FindObjectsOfType(cars);
  CarDriveSource* best = nullptr;
  float bestSq = 0.f;
  for (CarDriveSource* c : cars) {
    auto* ai = c->GetComponent<pd::VehicleAI>();
    if (!c->isTrafficCar || !ai || !ai->isEnabled() || !c->tDriver.get()) continue;
    const float sq = pd::Vector3::SqrDistance(c->transform()->position(), at);
    if (!best || sq < bestSq) best = c, bestSq = sq;
  }
  return best;
}

class TrafficDriverTest : public CityWeaponsTest {
 protected:
  // The officer takes the nearest traffic car; its driver gets out as `type`
  // (1 shooter, 0 runner; he draws one of the two when left to chance).
  void TakeOver(int type);
};

void TrafficDriverTest::TakeOver(int type) {
  ASSERT_NE(hub, nullptr);
  RunFor(8.0);  // traffic on the streets
  pd::GameObject* officer = hub->player.get();
  CarDriveSource* car = NearestTrafficCar(engine(), officer->transform().position());
  ASSERT_NE(car, nullptr);
  pd::GameObject* driver = car->tDriver.get();
  auto* fight = driver->GetComponent<CarDriverBehvaior>();
  ASSERT_NE(fight, nullptr) << "the seated driver can fight";
  EXPECT_FALSE(fight->enabled());
  fight->randomBehavior = false;
  fight->behaviorType = type;
  const int shooters = hub->enemyShooter;

  pd::Transform& t = car->gameObject()->transform();
  officer->GetComponent<pd::CharacterLocomotion>()->SetPositionAndRotation(t.position() - t.right() * 2.2f,
                                                                           pd::Quaternion::identity());
  ASSERT_TRUE(officer->GetComponent<pd::Drive>()->StartDriving(car->gameObject()));
  RunFor(1.5);
  ASSERT_TRUE(fight->enabled()) << "the door opened: he gets out";
  EXPECT_EQ(driver->transform().parent(), nullptr) << "off his seat";
  EXPECT_LT(pd::Vector3::Distance(driver->transform().position(), t.position()), 3.f) << "beside the car";
  EXPECT_TRUE(driver->activeInHierarchy());
  EXPECT_FALSE(fight->isActive);
  RunFor(2.0);
  ASSERT_TRUE(fight->isActive) << "on his feet 3 s after he got out";
  EXPECT_TRUE(fight->agent->enabled());
  ASSERT_TRUE(fight->behaviorType == 0 || fight->behaviorType == 1);
  if (fight->behaviorType == 1) {
    EXPECT_TRUE(fight->pistolObj->activeSelf());
    EXPECT_EQ(hub->enemyShooter, shooters + 1);
  } else {
    EXPECT_FALSE(fight->pistolObj->activeSelf());
    const float before = pd::Vector3::Distance(driver->transform().position(), officer->transform().position());
    RunFor(2.0);
    EXPECT_GT(pd::Vector3::Distance(driver->transform().position(), officer->transform().position()), before)
        << "he runs from the officer";
  }
}

TEST_F(TrafficDriverTest, ATakenCarsDriverGetsOutAndShoots) { TakeOver(1); }
TEST_F(TrafficDriverTest, ATakenCarsDriverGetsOutAndRuns) { TakeOver(0); }

}  // namespace
}  // namespace game::testing
