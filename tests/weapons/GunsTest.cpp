// The mounted guns' spin-up and rate of fire, the aim assist's 30°, the grenade drone's throws, the
// sniper rifle's model at a narrow view and the fireball's blast radius.
#include "platform/audio/Audio.h"
#include "platform/character/CameraController.h"
#include "platform/character/Health.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "weapons/FireBallHandler.h"
#include "weapons/FireGun.h"
#include "weapons/MSniperRifle.h"
#include "weapons/DroneHover.h"
#include "weapons/QuadThrowNade.h"
#include "weapons/TurretGun.h"
#include "weapons/WeaponAim.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

class GunsTest : public CityWeaponsTest {
 protected:
  // Sets the button's state, which holds until the next call; a gun sees the change only when a
  // frame runs.
  void Fire1(bool down) { engine().input().SetButton("Fire1", down); }
};

// Follows two presses: one let go before the spin-up ends, and one held until the gun fires and
// then released.
TEST_F(GunsTest, ReleasingDuringTheSpinUpPlaysTheEndAndNeverFires) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* go = Make("testGun");
  go->transform().SetPosition({0, 200, 0});
  auto* audio = go->AddComponent<pd::AudioSource>();
  auto* gun = go->AddComponent<FireGun>();
  gun->audioSource = pd::Ref<pd::AudioSource>(audio);
  // The 1.5 s of this clip is the spin-up time that the waits below are measured against.
  gun->startClip = pd::MakeClip("gun_start", 1.5f);
  gun->loopShooting = pd::MakeClip("gun_loop", 0.5f);
  gun->endClip = pd::MakeClip("gun_end", 0.5f);
  gun->firePoint = pd::Ref<pd::GameObject>(go);
  gun->isAimAssistFire = true;
  gun->frameCout = 0;

  Fire1(true);
  RunFor(1.0);  // not yet spun up
  Fire1(false);
  RunFrames(1);
  EXPECT_EQ(audio->clip, gun->endClip);
  // 1.0 s held and 1.0 s released make 2.0 s since the press, so a spin-up left running would have
  // finished by now.
  RunFor(1.0);  // past the 1.5 s the spin-up would have taken
  EXPECT_FALSE(gun->isFireReady) << "the release cancelled the spin-up";
  Fire1(true);  // held again: a new spin-up from this press
  // Only 1.2 s of the 1.5 s have passed since this press, though well over 2 s since the first
  // one. A shot here would mean the time was counted from the wrong press.
  RunFor(1.2);
  EXPECT_EQ(gun->shotsFired(), 0) << "the cancelled spin-ups never made it ready";
  EXPECT_FALSE(gun->isFireReady);
  RunFor(1.0);  // 1.5 s after the last press it is ready and fires every 0.1 s
  EXPECT_TRUE(gun->isFireReady);
  // The button has been down for 1.2 + 1.0 = 2.2 s, so the gun has been ready for about 0.7 s: 7
  // shots at 0.1 s each, with 2 either way for frame timing.
  EXPECT_NEAR(gun->shotsFired(), 7, 2);
  EXPECT_EQ(audio->clip, gun->loopShooting);
  Fire1(false);
  RunFrames(1);
  EXPECT_FALSE(gun->isFireReady);
  const int shots = gun->shotsFired();
  RunFor(2.0);
  EXPECT_EQ(gun->shotsFired(), shots);
}

// The same press, release and press again, with no clips set on the turret. The last hold of 2 s
// must cover the whole spin-up and still leave time for more than three shots.
TEST_F(GunsTest, TheTurretCancelsItsSpinUpOnReleaseToo) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* go = Make("testTurret");
  go->transform().SetPosition({0, 200, 0});
  auto* turret = go->AddComponent<TurretGun>();
  turret->firePoint = pd::Ref<pd::GameObject>(go);
  Fire1(true);
  RunFor(1.0);
  Fire1(false);
  RunFor(1.0);
  EXPECT_FALSE(turret->isFireReady);
  Fire1(true);
  RunFor(2.0);
  EXPECT_GT(turret->shotsFired(), 3);
}

TEST_F(GunsTest, ATargetAt35DegreesLeavesTheAimAsItWas) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* from = Make("testAimFrom");
  from->transform().SetPosition({0, 200, 0});
  pd::GameObject* fp = Make("testAimFirePoint");
  pd::RectTransform* marker = hub->enemyIdicator.get();
  ASSERT_NE(marker, nullptr);
  struct Case {
    float degrees;
    bool aims;
  } cases[] = {{35.f, false}, {10.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    // The marker and the fire point are reset on each pass, so the second case does not start from
    // what the first one left.
    marker->gameObject()->SetActive(false);
    fp->transform().SetRotation(pd::Quaternion::identity());
    const float r = pd::Mathf::Deg2Rad * c.degrees;
    // Puts the target 20 m out at the given angle from straight ahead (+z): 35 degrees gives about
    // x = 11.5, z = 16.4, and 10 degrees about x = 3.5, z = 19.7.
    pd::GameObject* target = Box("testTarget", {20.f * std::sin(r), 200, 20.f * std::cos(r)}, {1, 2, 1}, "Enemy");
    RunFrames(1);
    // The cast hits the target's near edge; the angle is to its centre.
    const WeaponAim::Assist a = WeaponAim::AssistOn(target->GetComponent<pd::Collider>(), from->transform(),
                                                    &fp->transform(), 1.f, hub->Camera_Player.get(), marker);
    EXPECT_EQ(a == WeaponAim::Assist::Aimed, c.aims);
    // Unturned, the fire point looks along +z and neither target lies there, so any real aiming
    // must change its rotation.
    EXPECT_EQ(fp->transform().rotation() == pd::Quaternion::identity(), !c.aims);
    pd::Destroy(target);
    RunFrames(1);
  }
  // A null collider means the cast met nothing. The camera is null here too, so this path has to
  // work without one.
  EXPECT_EQ(WeaponAim::AssistOn(nullptr, from->transform(), &fp->transform(), 1.f, nullptr, marker),
            WeaponAim::Assist::Nothing);
  EXPECT_FALSE(marker->gameObject()->activeSelf()) << "nothing ahead hides the marker";
}

TEST_F(GunsTest, TheGrenadeDroneThrowsOnceEveryFiveSecondsWhileTheOfficerIsNear) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  ASSERT_NE(officer, nullptr);
  pd::GameObject* drone = engine().Instantiate("GrenadeDrone", officer->transform().position() + pd::Vector3{0, 150, 0},
                                               pd::Quaternion::identity());
  drone->GetComponent<DroneHover>()->SetEnabled(false);  // its throws alone, held where it is put
  auto* thrower = drone->GetComponent<QuadThrowNade>();
  RunFrames(3);
  EXPECT_EQ(thrower->thrown(), 0) << "150 m away: out of reach";
  drone->transform().SetPosition(officer->transform().position() + pd::Vector3{0, 60, 0});
  RunFrames(3);
  EXPECT_EQ(thrower->thrown(), 1);
  EXPECT_FALSE(thrower->allowThrow) << "a throw clears it";
  // 4.5 s is still short of the 5 s wait; the 0.7 s after it bring the total to 5.2 s, enough for
  // the second throw but far from a third.
  RunFor(4.5);
  EXPECT_EQ(thrower->thrown(), 1);
  RunFor(0.7);
  EXPECT_EQ(thrower->thrown(), 2);
}

TEST_F(GunsTest, TheSniperRifleHidesBelowAFieldOfView25) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* camObj = Make("testScopeCamera");
  auto* cam = camObj->AddComponent<pd::Camera>();
  pd::GameObject* rifle = Make("testRifle");
  // Switched off while it is put together, so that the camera and the model are already set when
  // the rifle wakes.
  rifle->SetActive(false);
  pd::GameObject* model = Make("testRifleModel", rifle);
  auto* sniper = rifle->AddComponent<MSniperRifle>();
  sniper->cam = pd::Ref<pd::Camera>(cam);
  sniper->sniperRenderer = pd::Ref<pd::GameObject>(model);
  rifle->SetActive(true);
  ASSERT_NE(sniper->cameraController.get(), nullptr);
  EXPECT_TRUE(sniper->cameraController.get()->isSniperActive) << "the rifle up looks through the scope";
  // 25 itself must hide the model and 26 must bring it back, so the model shows only above 25.
  for (auto [fov, shown] : {std::pair{30.f, true}, {20.f, false}, {25.f, false}, {26.f, true}}) {
    cam->fieldOfView = fov;
    RunFrames(1);
    EXPECT_EQ(model->activeSelf(), shown) << fov;
  }
  rifle->SetActive(false);
  EXPECT_FALSE(sniper->cameraController.get()->isSniperActive);
}

TEST_F(GunsTest, TheFireballKillsInsideItsRadiusAndNotOutside) {
  ASSERT_NE(hub, nullptr);
  // Makes a living target 0.5 m wide at the fireball's height, so its distance from the burst is
  // simply its x.
  auto victim = [&](const char* name, float x) {
    pd::GameObject* go = Box(name, {x, 300, 0}, {0.5f, 1.8f, 0.5f});
    return go->AddComponent<pd::Health>();
  };
  pd::Health* near = victim("testNear", 3.f);
  // Its nearest side is at 7 - 0.25 = 6.75 m, so the whole box lies outside the 5 m radius, not
  // just its centre.
  pd::Health* far = victim("testFar", 7.f);
  pd::GameObject* ball = engine().Instantiate("DroneGrenade", {0, 300, 0}, pd::Quaternion::LookRotation({0, 0, 1}));
  // Set before any frame runs, so the burst uses this radius and not the prefab's own.
  ball->GetComponent<FireBallHandler>()->radius = 5.f;
  ball->GetComponent<FireBallHandler>()->zSpeed = 0.f;  // it bursts where it was made
  RunFor(1.5);
  EXPECT_FALSE(near->IsAlive());
  EXPECT_TRUE(far->IsAlive());
  RunFor(1.0);
  EXPECT_EQ(engine().Find("DroneGrenade"), nullptr) << "gone 2 s after it was made";
}

}  // namespace
}  // namespace game::testing
