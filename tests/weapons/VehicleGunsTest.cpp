// The guns fitted to the officer's vehicles in the city: live only while someone is at the
// controls, bullets that hurt what is ahead, rocket pods used in turn.
#include "platform/character/Health.h"
#include "platform/character/IDriveSource.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/TankDriveSource.h"
#include "weapons/FireGun.h"
#include "weapons/FireTankRocket.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/FireRocket.h"
#include "weapons/PlaneGun.h"
#include "weapons/VehicleGuns.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

// Takes parked vehicles out of their pools and puts the player at the controls by setting the
// drive source's character directly, without the steps of getting in. The tests then hold "Fire1",
// run time and count shots or pooled rockets. The button is engine state that stays held until it
// is set again, so the order of pressing, manning and leaving decides what a count proves.
class VehicleGunsTest : public CityWeaponsTest {
 protected:
  // A vehicle of the kind from its pool, hovering high over the city, heading north.
  pd::GameObject* Take(const char* kind) {
    for (pd::GameObject* go : engine().objects())
      if (go->name == kind && go->GetComponent<VehicleGuns>() && !go->activeInHierarchy()) {
        // Detached before it is activated, since an inactive parent would keep it inactive in the
        // hierarchy.
        go->transform().SetParent(nullptr);
        go->transform().SetPositionAndRotation({0, 300, 0}, pd::Quaternion::identity());
        go->SetActive(true);
        // A kinematic body does not fall, so the vehicle stays level with targets placed at y =
        // 300.
        if (auto* body = go->GetComponent<pd::Rigidbody>()) body->isKinematic = true;
        return go;
      }
    return nullptr;
  }
  void Man(pd::GameObject* v, bool on) {
    v->GetComponent<pd::DriveSource>()->m_Character = on ? hub->player : pd::Ref<pd::GameObject>();
    // One frame lets the components that watch the character react before the test looks at them.
    RunFrames(1);
  }
  pd::Health* Target(pd::Vector3 at) {
    pd::GameObject* t = Box("target", at, {3, 3, 3}, "Enemy");
    auto* h = t->AddComponent<pd::Health>();
    h->maxHealth = 30.f;
    // Refills after the new maximum is set, so the target starts with 30 and three bullets of 10
    // bring it to zero.
    h->ResetToFull();
    return h;
  }
};

TEST_F(VehicleGunsTest, TheHelicoptersGunsAreLiveOnlyWhileItIsFlown) {
  pd::GameObject* heli = Take("Helicopter");
  ASSERT_NE(heli, nullptr) << "the helicopters carry guns";
  auto* guns = heli->GetComponent<VehicleGuns>();
  auto* gun = heli->GetComponent<FireGun>();
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(guns->pods.size(), 2u);
  pd::Health* target = Target({0, 300, 40});
  RunFrames(2);
  engine().input().SetButton("Fire1", true);
  // Longer than the 1.5 s of spin-up, so a count of zero comes from the empty seat and not from
  // guns still spinning up.
  RunFor(2.5);
  EXPECT_EQ(gun->shotsFired(), 0) << "nobody at the controls";
  EXPECT_FALSE(guns->FireRockets());
  engine().input().SetButton("Fire1", false);
  RunFrames(1);

  Man(heli, true);
  EXPECT_TRUE(engine().Find("vehicleCrossHair")->activeSelf());
  EXPECT_TRUE(engine().Find("rocketButton")->activeSelf());
  engine().input().SetButton("Fire1", true);
  RunFor(2.0);  // 1.5 s to spin up, then a bullet each 0.1 s
  // The 0.5 s left after the spin-up gives about five bullets at 0.1 s each; asking for three
  // leaves a margin.
  EXPECT_GE(gun->shotsFired(), 3);
  EXPECT_FALSE(target->IsAlive()) << "three bullets of 10 stop a target of 30";
  engine().input().SetButton("Fire1", false);

  // The pods in turn, each rocket flying from its own side.
  ASSERT_TRUE(guns->FireRockets());
  // Read before time runs on, while the rocket is still at its pod. The helicopter hovers at x =
  // 0, so pods on opposite sides give positions of opposite sign and a negative product.
  const float x1 = guns->rockets->tempRocket->transform().position().x;
  ASSERT_TRUE(guns->FireRockets());
  const float x2 = guns->rockets->tempRocket->transform().position().x;
  EXPECT_LT(x1 * x2, 0.f) << "left pod, then right";

  Man(heli, false);
  EXPECT_FALSE(engine().Find("vehicleCrossHair")->activeSelf());
  EXPECT_FALSE(engine().Find("rocketButton")->activeSelf());
  EXPECT_FALSE(gun->isActiveAndEnabled());
}

TEST_F(VehicleGunsTest, ThePlanesWingGunsFireWhileFire1IsHeldAndItIsFlown) {
  pd::GameObject* plane = Take("Plane");
  ASSERT_NE(plane, nullptr) << "the planes carry guns";
  std::vector<PlaneGun*> wings;
  plane->GetComponents<PlaneGun>(wings);
  ASSERT_EQ(wings.size(), 2u);
  engine().input().SetButton("Fire1", true);
  RunFor(0.5);
  EXPECT_EQ(wings[0]->shotsFired() + wings[1]->shotsFired(), 0) << "nobody at the controls";
  // "Fire1" is still held from before, so the guns have to start without a new press.
  Man(plane, true);
  RunFor(1.0);  // no spin-up: a bullet from each wing every 0.1 s
  // One second at 0.1 s a bullet gives about ten from each wing.
  EXPECT_GE(wings[0]->shotsFired(), 8);
  EXPECT_EQ(wings[0]->shotsFired(), wings[1]->shotsFired());
  Man(plane, false);
  const int fired = wings[0]->shotsFired();
  // The button stays down here too, so the empty seat alone has to stop the guns.
  RunFor(0.5);
  EXPECT_EQ(wings[0]->shotsFired(), fired);
}

TEST_F(VehicleGunsTest, TheTanksFireSendsAPooledRocketThatSparesTheTank) {
  pd::GameObject* tank = engine().Find("Tank");
  ASSERT_NE(tank, nullptr);
  auto* source = tank->GetComponent<TankDriveSource>();
  source->m_Character = hub->player;
  // Switched on by hand, because the character was set directly and no frame runs before the shot.
  source->turret->GetComponent<FireTankRocket>()->SetEnabled(true);
  const int waiting = Waiting(hub->redRocketObjectPool.get());
  ASSERT_TRUE(source->Fire());
  EXPECT_EQ(Waiting(hub->redRocketObjectPool.get()), waiting - 1);
  std::vector<ProjectileMoveScript*> flying;
  engine().FindObjectsOfType(flying);
  // No time has passed since the shot, so the rocket is still flying; the rockets waiting in the
  // pool must not turn up in this search.
  ASSERT_EQ(flying.size(), 1u);
  // The shooter has to be the whole tank, not the turret that carries the launcher.
  EXPECT_EQ(flying[0]->shooter.get(), tank);
  source->m_Character = {};
}

}  // namespace
}  // namespace game::testing
