// Rockets: taken from the pool, made only when it is empty, back in it after a flight; what a
// rocket strikes and what it leaves.
#include "platform/character/Health.h"
#include "weapons/FireRocket.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/WeaponPools.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

// Builds a bare launcher high above the city, fires it and lets simulated time run. A pooled
// rocket is a child of its pool object, so the tests follow it by counting children: one fewer
// after a shot, the old count after the flight. The count of rockets made and otpdie are static
// and outlive a shot, so each is read or set before the shot it is compared with.
class RocketTest : public CityWeaponsTest {
 protected:
  // A launcher 200 m above the city looking north, aiming by its own fire point (no crosshair).
  FireRocket* Launcher(pd::Vector3 at = {0, 200, 0}) {
    pd::GameObject* go = Make("testLauncher");
    go->transform().SetPosition(at);
    pd::GameObject* fp = Make("testFirePoint", go);
    auto* l = go->AddComponent<FireRocket>();
    l->firePoint = pd::Ref<pd::GameObject>(fp);
    l->isAimAssistFire = true;  // keeps its own aim
    l->frameCout = 0;
    return l;
  }
};

TEST_F(RocketTest, TheLoadFillsThePoolsAndAShotTakesAPooledRocket) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* pool = hub->redRocketObjectPool.get();
  const int before = Waiting(pool);
  // Waiting gives -1 for a missing pool, so an unset pool reference fails here just as an empty
  // pool does.
  EXPECT_GT(before, 0) << "rockets wait from the load";
  EXPECT_GT(Waiting(hub->hitPrefabObjectPool.get()), 0);
  EXPECT_GT(Waiting(hub->muzzlePrefabObjectPool.get()), 0);
  const long made = WeaponPools::rocketsCreated.get();
  pd::GameObject* rocket = Launcher()->Fire();
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(Waiting(pool), before - 1);
  EXPECT_EQ(WeaponPools::rocketsCreated.get(), made);
  EXPECT_EQ(rocket->transform().parent(), nullptr);
  RunFor(0.2);
  // At 150 m/s, 0.2 s covers about 30 m; the bound of 20 m leaves room for the steps at launch.
  EXPECT_GT(rocket->transform().position().z, 20.f) << "it flies at 150 m/s along the fire point";
  // With the 0.2 s already run this makes 1.7 s, just past the 1.5 s of flight.
  RunFor(1.5);
  EXPECT_FALSE(rocket->activeSelf()) << "1.5 s of flight, then back";
  EXPECT_EQ(rocket->transform().parent(), &pool->transform());
  EXPECT_EQ(Waiting(pool), before);
}

TEST_F(RocketTest, AnEmptyPoolMakesARocketPerShotAndReturnedOnesAreReusedFirst) {
  ASSERT_NE(hub, nullptr);
  // The loop that follows destroys one child at a time and runs a frame after it, so the
  // destruction can take effect before the count is read again.
  pd::GameObject* pool = hub->redRocketObjectPool.get();
  while (pool->transform().childCount() > 0) pd::Destroy(pool->transform().GetChild(0)->gameObject()), RunFrames(1);
  FireRocket* l = Launcher();
  const long made = WeaponPools::rocketsCreated.get();
  pd::GameObject* a = l->Fire();
  pd::GameObject* b = l->Fire();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(WeaponPools::rocketsCreated.get(), made + 2) << "each shot at an empty pool makes one";
  RunFor(2.0);
  EXPECT_EQ(Waiting(pool), 2) << "both came back";
  pd::GameObject* c = l->Fire();
  // Both rockets are back by now, and the test leaves open which of them the pool hands out first.
  EXPECT_TRUE(c == a || c == b) << "a returned rocket goes first";
  EXPECT_EQ(WeaponPools::rocketsCreated.get(), made + 2);
}

TEST_F(RocketTest, AWallShowsTheBlastAndKillsNothingAnEnemyDies) {
  ASSERT_NE(hub, nullptr);
  // Centred at z = 30 and 1 m deep, the wall has its near face at 29.5, the impact expected below.
  Box("testWall", {0, 200, 30}, {10, 10, 1});
  ProjectileMoveScript::otpdie = true;  // a shot clears it
  const int blasts = Waiting(hub->hitPrefabObjectPool.get());
  pd::GameObject* rocket = Launcher()->Fire();
  // The wall is reached after about 0.2 s, so at 0.4 s the rocket has struck but the blast, which
  // lasts a second, is still out of its pool.
  RunFor(0.4);
  EXPECT_FALSE(rocket->activeSelf());
  EXPECT_NEAR(rocket->GetComponent<ProjectileMoveScript>()->lastImpact().z, 29.5f, 0.6f);
  EXPECT_EQ(Waiting(hub->hitPrefabObjectPool.get()), blasts - 1) << "the blast shows";
  EXPECT_FALSE(ProjectileMoveScript::otpdie.get()) << "a wall is no kill";
  RunFor(1.2);
  EXPECT_EQ(Waiting(hub->hitPrefabObjectPool.get()), blasts) << "a second later the blast is back";

  // A thin gunman 60 m off: between two steps the rocket covers 3 m, the sweep still finds him.
  pd::GameObject* man = Box("testGunman", {40, 200, 60}, {0.5f, 1.8f, 0.3f}, "Enemy");
  auto* health = man->AddComponent<pd::Health>();
  // Fired from x = 40, clear of the first wall, which spans x from -5 to 5. The 60 m take about
  // 0.4 s of the 0.6 s run.
  Launcher({40, 200, 0})->Fire();
  RunFor(0.6);
  EXPECT_FALSE(health->IsAlive());
  EXPECT_TRUE(ProjectileMoveScript::otpdie.get());
}

TEST_F(RocketTest, AContactWithoutPointsStrikesWhereTheRocketIs) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* rocket = Launcher()->Fire();
  RunFrames(2);
  const pd::Vector3 at = rocket->transform().position();
  // The wall lies 250 m below the launcher, so the contact comes from the direct call and not from
  // the flight.
  pd::GameObject* wall = Box("testWall", {0, -50, 0}, {1, 1, 1});
  pd::Collision c;
  c.gameObject = wall;
  c.contactCount = 0;
  c.points[0].point = {999, 999, 999};  // stale: never read
  rocket->GetComponent<ProjectileMoveScript>()->OnCollisionEnter(c);
  EXPECT_FALSE(rocket->activeSelf());
  EXPECT_LT(pd::Vector3::Distance(rocket->GetComponent<ProjectileMoveScript>()->lastImpact(), at), 0.01f);
}

}  // namespace
}  // namespace game::testing
