#include <gtest/gtest.h>

#include "combat/CarDriverBehvaior.h"
#include "core/ZirodaController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/combat/CombatFixture.h"

namespace game::testing {
namespace {

// A driver seated in a vehicle: he gets off at once and stands as a fighter 3 s later.
TEST_F(CombatTest, AVehicleDriverGetsOffAndFightsThreeSecondsLater) {
  PutOfficer({0, 0, 6});
  pd::GameObject* car = Make("car");
  pd::GameObject* go = Spawn(combat::kCarDriverTemplate, {0, 0, 0});
  go->transform().SetParent(&car->transform(), true);
  auto* fight = go->GetComponent<CarDriverBehvaior>();
  fight->randomBehavior = false;
  fight->behaviorType = 1;
  fight->shootDelay = 0.1f;
  const int shooters = hub->enemyShooter;
  fight->SetEnabled(true);
  EXPECT_EQ(go->transform().parent(), nullptr) << "off the seat";
  EXPECT_FALSE(fight->isActive);
  RunFor(2.9);
  EXPECT_FALSE(fight->isActive);
  EXPECT_EQ(fight->shotsFired(), 0) << "no shot before he stands";
  EXPECT_EQ(hub->enemyShooter, shooters);
  RunFor(0.2);
  EXPECT_TRUE(fight->isActive);
  EXPECT_TRUE(fight->pistolObj->activeSelf());
  EXPECT_EQ(hub->enemyShooter, shooters + 1);
  RunFor(3.0);
  EXPECT_GT(fight->shotsFired(), 0);
  EXPECT_LT(OfficerHealth()->value(), 100.f);
  fight->SetEnabled(false);
  EXPECT_FALSE(fight->pistolObj->activeSelf());
  EXPECT_FALSE(fight->agent->enabled());
  EXPECT_EQ(hub->enemyShooter, std::max(4, shooters));
}

// One who ran is caught by the officer's blow and turns to fight hand to hand; one who gets away
// is gone for good.
TEST_F(CombatTest, ARunningDriverStruckFightsAndOneWhoGetsAwayIsDestroyed) {
  PutOfficer({0, 0, 6});
  pd::GameObject* go = Spawn(combat::kCarDriverTemplate, {0, 0, 0});
  auto* fight = go->GetComponent<CarDriverBehvaior>();
  fight->randomBehavior = false;
  fight->behaviorType = 0;
  fight->SetEnabled(true);
  RunFor(3.1);
  ASSERT_TRUE(fight->isActive);
  fight->HitByMelee();
  EXPECT_EQ(fight->behaviorType, 2);

  pd::GameObject* other = Spawn(combat::kCarDriverTemplate, {0, 0, 0});
  pd::Ref<pd::GameObject> ref(other);
  auto* runner = other->GetComponent<CarDriverBehvaior>();
  runner->randomBehavior = false;
  runner->behaviorType = 0;
  runner->SetEnabled(true);
  RunFor(3.1);
  PutOfficer({0, 0, 200});  // far behind him when his flee timeout ends
  RunFor(10.5);
  EXPECT_FALSE(ref.get()) << "destroyed, not parked";
}

}  // namespace
}  // namespace game::testing
