/*
 * Exercises ZirodaController on the scene that HubTest provides: creating and reviving the
 * officer, weapons, mission results, cameras, indicators, pools, the black blend and the way to
 * the station. Whatever creation reads, such as the character's name or the saved weapon, is set
 * before BuildHub; mission state is set after it, because creation leaves the mission. The tests
 * then call the hub's methods and check the scene objects, MGameManager, PlayerRecord and the sent
 * events. Tables that need a new hub for each row call Restart first, so that records and events
 * of one row do not reach the next.
 */
#include <gtest/gtest.h>

#include "core/RecordKeys.h"
#include "platform/core/Engine.h"
#include "platform/paths/SplineMover.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/Attribution.h"
#include "tests/core/HubFixture.h"

namespace game::testing {
namespace {

using pd::PlayerRecord::GetInt;
using pd::PlayerRecord::HasKey;

TEST_F(HubTest, CreationMakesTheOfficerAtSpawnPointOneAndLeavesTheMission) {
  // Set before BuildHub on purpose: creation must clear the mission flag and take the XP from the
  // record.
  MGameManager::Instance().isInMission = true;
  pd::PlayerRecord::SetFloat("myXP", 30.f);
  BuildHub();
  EXPECT_EQ(ZirodaController::manager.get().get(), hub);
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  EXPECT_FLOAT_EQ(MGameManager::Instance().myXP, 30.f);
  ASSERT_TRUE(hub->player);
  EXPECT_EQ(hub->player->name, "PoliceOfficerFive");
  // The fixture's spawn point 1 is at x = 10 and point 0 at x = 0, so the position tells which one
  // was used.
  EXPECT_EQ(hub->player->transform().position(), (pd::Vector3{10, 0, 5}));
  ASSERT_TRUE(hub->CarDrive);
  // The driver figure's name is the character's name with "CarDriver" added.
  EXPECT_EQ(hub->CarDrive->name, "PoliceOfficerFiveCarDriver");
  RunFrames(1);
  EXPECT_EQ(engine().application().targetFrameRate, 30);
  EXPECT_TRUE(engine().application().screenNeverSleeps) << "the city keeps the screen awake";
}

TEST_F(HubTest, UnknownCharacterFallsBackToTheDefaultOfficer) {
  MGameManager::Instance().playerName = "NoSuchOfficer";
  BuildHub();
  ASSERT_TRUE(hub->player);
  EXPECT_EQ(hub->player->name, "PoliceOfficerFive");
  EXPECT_TRUE(hub->CarDrive);
  // The fallback is not silent: the log must name the character that was not found.
  EXPECT_TRUE(engine().log().Contains("NoSuchOfficer"));
}

TEST_F(HubTest, MissingSpawnPointFallsBackToTheFirst) {
  BuildHub();
  // Only index 0 is left, so Respawn cannot use point 1 and must put the officer at {0, 0, 5}
  // instead of reading past the end.
  hub->playerSpawnPoint.resize(1);
  hub->Respawn();
  EXPECT_EQ(hub->player->transform().position(), (pd::Vector3{0, 0, 5}));
}

TEST_F(HubTest, SavedWeaponOutsideTheItemSetsEquipsTheFirst) {
  struct Case {
    int saved;
    int equipped;
  };
  // Set 2 is accepted and 3 is not, so the valid indices are 0 to 2. A saved 3 or -4 becomes 0,
  // which covers both ends of the range.
  for (Case c : {Case{2, 2}, Case{3, 0}, Case{-4, 0}}) {
    Restart();
    // The name and the saved weapon are written after Restart and before BuildHub: earlier they
    // would belong to the previous row, later creation would already have passed.
    MGameManager::Instance().playerName = "ArmedOfficer";
    pd::PlayerRecord::SetInt("SelectedWeapon", c.saved);
    BuildHub();
    RunFor(0.9);
    auto* equip = hub->player->GetComponent<pd::EquipUnequip>();
    ASSERT_NE(equip, nullptr);
    // An index of -1 means that no set is equipped yet. The checks at 0.9 s and 1.1 s enclose the
    // one-second delay.
    EXPECT_EQ(equip->activeItemSetIndex(), -1) << "equips one second after creation";
    RunFor(0.2);
    EXPECT_EQ(equip->activeItemSetIndex(), c.equipped) << "saved " << c.saved;
  }
}

TEST_F(HubTest, MeleeWeaponInHandSwitchesBothHitButtons) {
  MGameManager::Instance().playerName = "ArmedOfficer";
  pd::PlayerRecord::SetInt("SelectedWeapon", 1);  // the baton
  BuildHub();
  auto* left = Make("leftHit")->AddComponent<pd::Image>();
  auto* right = Make("rightHit")->AddComponent<pd::Image>();
  // The buttons are attached after the hub is built but before the weapon is equipped at one
  // second, so the equip finds them.
  hub->leftHitSprite = pd::Ref<pd::Image>(left);
  hub->rightHitSprite = pd::Ref<pd::Image>(right);
  hub->meleeSprite = "melee";
  hub->defualtSprite = "default";
  RunFor(1.1);
  EXPECT_EQ(left->sprite, "melee");
  EXPECT_EQ(right->sprite, "melee");
  hub->player->GetComponent<pd::EquipUnequip>()->StartEquipUnequip(0);  // the pistol
  // One frame is enough after the change of weapon: the sprites follow what is in hand and are not
  // fixed at the first equip.
  RunFrames(1);
  EXPECT_EQ(left->sprite, "default");
  EXPECT_EQ(right->sprite, "default");
}

TEST_F(HubTest, RespawnBringsTheDeadOfficerBackAtFullHealth) {
  MGameManager::Instance().playerName = "ArmedOfficer";
  BuildHub();
  RunFrames(1);
  auto* health = hub->player->GetComponent<pd::Health>();
  // Damage equal to the full health kills in one call.
  health->Damage(health->maxHealth);
  ASSERT_FALSE(health->IsAlive());
  // Moved away first, so that standing at {10, 0, 5} afterwards can only come from Respawn. The
  // health pointer taken earlier stays in use, so the same officer is revived and not replaced.
  hub->player->transform().SetPosition({30, 0, 30});
  hub->Respawn();
  EXPECT_TRUE(health->IsAlive());
  EXPECT_FLOAT_EQ(health->value(), health->maxHealth);
  EXPECT_EQ(hub->player->transform().position(), (pd::Vector3{10, 0, 5}));
}

TEST_F(HubTest, IntroCameraFliesTheMissionsPathWhileThePlayerWaits) {
  struct PathMission : pd::Component, IMissionCameraPath {
    pd::Ref<pd::SplinePath> path;
    pd::SplinePath* CameraPath() const override { return path.get(); }
  };
  BuildHub();
  pd::GameObject* cam = Make("objectCamera");
  cam->SetActive(false);
  auto* mover = cam->AddComponent<pd::SplineMover>();
  auto* path = Make("introPath")->AddComponent<pd::SplinePath>();
  // The points differ only in x, from 0 to 40, so the camera's x alone shows how far it has flown.
  path->points = {{0, 10, 0}, {20, 10, 0}, {40, 10, 0}};
  auto* mission = Make("mission")->AddComponent<PathMission>();
  mission->path = pd::Ref<pd::SplinePath>(path);
  hub->objectCamera = pd::Ref<pd::GameObject>(cam);
  hub->currentMission = pd::Ref<pd::Component>(mission);
  RunFrames(1);

  // One call must switch the foot camera off, raise the panel, turn on the object camera, hand the
  // mission's path to its mover and start it.
  hub->DeActivatePlayer();
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_FALSE(footRig->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(mover->path.get(), path);
  EXPECT_TRUE(mover->isMoving());
  RunFor(1.0);
  EXPECT_GT(cam->transform().position().x, 5.f) << "flies along the path";
}

TEST_F(HubTest, MissionCompleteRaisesTheGiversKeyOrMissionWithoutGiver) {
  struct Case {
    const char* giver;
    const char* key;
  };
  // The key is the giver's name followed by "Mission"; with no giver the plain "Mission" is left.
  for (Case c : {Case{"", "Mission"}, Case{"VIPDealer", "VIPDealerMission"}}) {
    Restart();
    BuildHub();
    // Starting from 2 shows that the count is raised to 3 and not simply set to 1.
    pd::PlayerRecord::SetInt(c.key, 2);
    hub->currentActiveMisson = c.giver;
    hub->MissionComplete();
    EXPECT_EQ(GetInt(c.key), 3) << c.key;
    EXPECT_EQ(GetInt("TotalMissionDone"), 1);
    EXPECT_TRUE(hub->currentActiveMisson.empty());
    // Only the finished giver may gain a key. With an empty giver, none of the named givers may
    // have one.
    for (auto prefix : keys::giverPrefixes)
      if (prefix != std::string_view(c.giver)) {
        EXPECT_FALSE(HasKey(keys::GiverMission(prefix))) << prefix;
      }
  }
}

TEST_F(HubTest, MissionCompleteShowsThePassedDialogAndClearsTheMission) {
  BuildHub();
  // This must follow BuildHub, which clears the flag; set earlier, the check below would pass
  // without MissionComplete doing anything.
  MGameManager::Instance().isInMission = true;
  MGameManager::Instance().GangsterKilledCount = 4;
  hub->InitScreenIndicator(car);
  // The pointer is kept now, because the holder is emptied by MissionComplete and could not supply
  // it afterwards.
  pd::GameObject* indicator = hub->lastIndicator();
  hub->MissionComplete();
  EXPECT_TRUE(passed->activeInHierarchy());
  EXPECT_FALSE(helpButton->activeSelf());
  EXPECT_FALSE(timerObj->activeSelf());
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  EXPECT_EQ(MGameManager::Instance().GangsterKilledCount, 0);
  EXPECT_TRUE(hub->indicatorHolder.empty());
  // The holder is empty at once, but the object itself is checked after a frame. The Ref is what
  // makes it possible to ask then whether the object is gone.
  pd::Ref<pd::GameObject> gone(indicator);
  RunFrames(1);
  EXPECT_FALSE(gone);
}

TEST_F(HubTest, CompletionSendsTheMissionNumberToAnalyticsAndAttribution) {
  struct Case {
    int mNum;  // -1: never written
    const char* event;
    long long attribute;
  };
  // The event carries the stored number and the attribute is one less: 4 gives Complete_4 and 3. A
  // record that was never written counts as 0, giving Complete_0 and -1.
  for (Case c : {Case{-1, "Complete_0", -1}, Case{4, "Complete_4", 3}}) {
    Restart();
    if (c.mNum >= 0) pd::PlayerRecord::SetInt("M_Num", c.mNum);
    BuildHub();
    hub->MissionComplete();
    auto* analytics = pd::AnalyticsHub::Instance.get().get();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->names(), std::vector<std::string>{c.event});
    ASSERT_EQ(pd::Attribution::events().size(), 1u);
    EXPECT_EQ(pd::Attribution::events()[0].name, "Complete");
    // std::get also checks the stored type: a value kept as a plain int would throw here instead
    // of comparing equal.
    EXPECT_EQ(std::get<long long>(pd::Attribution::events()[0].attributes.at("Complete")), c.attribute);
    // The record goes up by one after sending: 4 becomes 5, and a missing record becomes 1.
    EXPECT_EQ(GetInt("M_Num"), std::max(c.mNum, 0) + 1);
  }
}

TEST_F(HubTest, CompletionWithoutAnalyticsStillCountsTheMission) {
  // Without the analytics object MissionComplete must carry on: the mission number still rises and
  // the attribution event is still sent.
  BuildHub(/*withAnalytics=*/false);
  hub->MissionComplete();
  EXPECT_EQ(GetInt("M_Num"), 1);
  EXPECT_EQ(pd::Attribution::events().size(), 1u);
}

TEST_F(HubTest, AJobFinishedInTheExtraTimeStillCountsForItsGiver) {
  BuildHub();
  hub->currentActiveMisson = "DockDealer";
  hub->ShowOutOfTimeDialog();
  EXPECT_TRUE(outOfTime->activeInHierarchy());
  EXPECT_FALSE(timerObj->activeSelf());
  EXPECT_FALSE(helpButton->activeSelf());
  // Running out of time must not clear the giver, unlike a failure. MissionComplete needs the name
  // to raise DockDealerMission; without it the plain Mission key would be written.
  EXPECT_EQ(hub->currentActiveMisson, "DockDealer");
  hub->MissionComplete();
  EXPECT_EQ(GetInt("DockDealerMission"), 1);
  EXPECT_FALSE(HasKey("Mission"));
}

TEST_F(HubTest, OutOfTimeKeepsIndicatorsWhileFailureRemovesThem) {
  BuildHub();
  hub->InitScreenIndicator(car);
  hub->ShowOutOfTimeDialog();
  // The mission can still be finished after this dialog, so its indicator stays. Only
  // MissionFailed removes it, and the giver's name with it.
  EXPECT_EQ(hub->indicatorHolder.size(), 1u);
  hub->currentActiveMisson = "ZeroDealer";
  hub->MissionFailed();
  EXPECT_TRUE(hub->indicatorHolder.empty());
  EXPECT_TRUE(hub->currentActiveMisson.empty());
  EXPECT_TRUE(failed->activeInHierarchy());
}

TEST_F(HubTest, FailureMessageReplacesTheDialogTextOnlyWhenGiven) {
  BuildHub();
  // Called with no message, the dialog keeps its standing text; the second call puts the given one
  // in its place. Neither counts as a mission done.
  hub->MissionFailed();
  EXPECT_EQ(failedText->text, "BETTER TRY NEXT TIME");
  hub->MissionFailed("THE VIP DIED");
  EXPECT_EQ(failedText->text, "THE VIP DIED");
  EXPECT_FALSE(HasKey("TotalMissionDone"));
}

TEST_F(HubTest, CameraRuleFollowsTheFirstMatchingFlag) {
  BuildHub();
  struct Case {
    bool carF, boat, bikeF, fly, plane;
    // A pointer to member, so each row can name the hub field that holds the expected camera.
    pd::Ref<pd::Camera> ZirodaController::*camera;
    const char* shown;  // the one camera object left active
  };
  using Z = ZirodaController;
  // Rows with two flags fix the order: car wins over bike, bike over flying, and flying over the
  // plane. The boat shares the car's camera, and no flag at all means the player's.
  const Case cases[] = {
      {false, false, false, false, false, &Z::Camera_Player, "playerCamera"},
      {true, false, true, false, false, &Z::Camera_Car, "carCamera"},
      {false, true, false, false, false, &Z::Camera_Car, "carCamera"},
      {false, false, true, true, false, &Z::Camera_Bike, "bikeCamera"},
      {false, false, false, true, true, &Z::drone_Camera, "heliCamera"},
      {false, false, false, false, true, &Z::plane_Camera, "planeCamera"},
  };
  for (const Case& c : cases) {
    // All five flags are written for every row, so nothing is left over from the row before.
    hub->isPlayerInCar = c.carF;
    hub->isPlayerInBoat = c.boat;
    hub->isPlayerOnBike = c.bikeF;
    hub->isPlayerFlying = c.fly;
    hub->isPlayerFlyingInPlane = c.plane;
    // Checked first because a null result would compare equal to a camera field that was never
    // set.
    ASSERT_NE(hub->GetCurrentActiveCamera(), nullptr);
    EXPECT_EQ(hub->GetCurrentActiveCamera(), (hub->*c.camera).get()) << c.shown;
    hub->ShowActiveCameraObject();
    for (pd::GameObject* rig : {footRig, carRig, bikeRig, heliRig, planeRig})
      EXPECT_EQ(rig->activeSelf(), rig->name == c.shown) << c.shown << ": " << rig->name;
  }
}

// Getting in sets all the flags at once, so a stale flag never outranks the new ride, and the
// ride's rig follows the vehicle.
TEST_F(HubTest, GettingInSetsEveryFlagTogetherAndPointsThatRig) {
  BuildHub();
  int changes = 0;
  // Counts how often the hub announces a camera change; the total is kept in the test's own
  // variable through a pointer.
  struct Listener : pd::Component {
    int* n = nullptr;
    void Changed() { ++*n; }
  };
  auto* listener = Make("listener")->AddComponent<Listener>();
  listener->n = &changes;
  ZirodaController::onCameraChanged.Subscribe(listener, &Listener::Changed);
  // Two stale flags, both of which would outrank the bike if SetOfficerIn left them standing.
  hub->isPlayerInCar = hub->isPlayerInBoat = true;
  pd::GameObject* otherBike = Make("otherBike");
  hub->SetOfficerIn(OfficerIn::Bike, otherBike);
  EXPECT_EQ(hub->officerIn(), OfficerIn::Bike);
  EXPECT_FALSE(hub->isPlayerInCar || hub->isPlayerInBoat || hub->isPlayerFlying || hub->isPlayerFlyingInPlane);
  EXPECT_EQ(rig.bikeCamera->target.get(), otherBike);
  for (pd::GameObject* r : {footRig, carRig, bikeRig, heliRig, planeRig}) EXPECT_EQ(r->activeSelf(), r == bikeRig) << r->name;
  // Several flags and rigs have changed, yet listeners are told once.
  EXPECT_EQ(changes, 1);
  hub->SetOfficerIn(OfficerIn::OnFoot);
  EXPECT_EQ(hub->GetCurrentActiveCamera(), hub->Camera_Player.get());
  EXPECT_TRUE(footRig->activeSelf());
  EXPECT_EQ(rig.bikeCamera->target.get(), otherBike) << "getting out leaves the rig's target";
  // The event is static and outlives this test, while the listener points at a local variable, so
  // it has to be taken off before the test returns.
  ZirodaController::onCameraChanged.Unsubscribe(listener, &Listener::Changed);
}

TEST_F(HubTest, CutSceneSwitchMovesOnlyWhatThePlayerIsIn) {
  BuildHub();
  RunFrames(1);
  pd::GameObject* target = Make("target");
  target->transform().SetPosition({50, 1, 50});
  const pd::Vector3 carAt{1, 0, 1}, bikeAt{2, 0, 2}, playerAt = hub->player->transform().position();
  enum Flag { Foot, Car, Boat, Bike, Fly, Plane };
  struct Case {
    Flag flag;
    // A pointer to the fixture's pointer, so the table names the rig that the call must switch.
    pd::GameObject** rig;
    const char* moved;  // "car", "bike", "player" or nothing
  };
  // The boat and flying rows switch their rig but move nothing. The plane row is handled as if on
  // foot: it switches the foot rig and moves the player.
  const Case cases[] = {{Car, &carRig, "car"},     {Boat, &carRig, ""},         {Bike, &bikeRig, "bike"},
                        {Fly, &heliRig, ""},       {Foot, &footRig, "player"},  {Plane, &footRig, "player"}};
  for (const Case& c : cases) {
    // Everything goes back to its own place, away from the target, because the previous row may
    // have moved one of the three.
    car->transform().SetPosition(carAt);
    bike->transform().SetPosition(bikeAt);
    hub->player->transform().SetPosition(playerAt);
    hub->isPlayerInCar = c.flag == Car;
    hub->isPlayerInBoat = c.flag == Boat;
    hub->isPlayerOnBike = c.flag == Bike;
    hub->isPlayerFlying = c.flag == Fly;
    hub->isPlayerFlyingInPlane = c.flag == Plane;
    (*c.rig)->SetActive(true);
    // False hides the rig, raises the panel and moves the ride or player to the target; the later
    // call with true and no target undoes the first two.
    hub->DisableOrEnablePlayer(false, &target->transform());
    std::string moved = c.moved;
    EXPECT_FALSE((*c.rig)->activeSelf()) << "case " << c.flag;
    EXPECT_TRUE(panel->activeSelf());
    // Each comparison must hold exactly when that object is the expected one, so a row also fails
    // if something else moves along.
    EXPECT_EQ(car->transform().position() == target->transform().position(), moved == "car") << c.flag;
    EXPECT_EQ(bike->transform().position() == target->transform().position(), moved == "bike") << c.flag;
    EXPECT_EQ(hub->player->transform().position() == target->transform().position(), moved == "player") << c.flag;
    hub->DisableOrEnablePlayer(true);
    EXPECT_TRUE((*c.rig)->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
  }
  EXPECT_FALSE(planeRig->activeSelf()) << "the plane camera is never switched here";
}

TEST_F(HubTest, CopMeterRedrawsGoodUntilBadOvertakesIt) {
  BuildHub();
  auto* bar = Make("copBar")->AddComponent<pd::Image>();
  auto* icon = Make("copMeter")->AddComponent<pd::Image>();
  hub->copBar = pd::Ref<pd::Image>(bar);
  hub->copMeter = pd::Ref<pd::Image>(icon);
  hub->goodCopMeter = "good";
  hub->badCopMeter = "bad";
  const pd::Color goodLook{0, 110.f / 255.f, 1, 0.8f}, badLook{1, 0, 0, 1};
  struct Step {
    float value;
    float good, bad, fill;
    pd::Color color;
    const char* sprite;
  };
  // Down for each civilian killed, up for each arrest or passed job, never past either end.
  const Step steps[] = {{0.f, 1.f, 0.f, 1.f, goodLook, "good"},
                        {0.3f, 1.f, 0.f, 1.f, goodLook, "good"},
                        {-0.5f, 0.5f, 0.5f, 0.5f, goodLook, "good"},
                        {-0.2f, 0.3f, 0.7f, 0.7f, badLook, "bad"},
                        {-2.f, 0.f, 1.f, 1.f, badLook, "bad"},
                        {0.6f, 0.6f, 0.4f, 0.6f, goodLook, "good"}};
  for (const Step& s : steps) {
    hub->UpdateCopBar(s.value);
    EXPECT_NEAR(hub->goodCopValue(), s.good, 1e-5);
    EXPECT_NEAR(hub->badCopValue(), s.bad, 1e-5);
    EXPECT_NEAR(bar->fillAmount, s.fill, 1e-5);
    EXPECT_EQ(bar->color, s.color);
    EXPECT_EQ(icon->sprite, s.sprite);
  }
}

TEST_F(HubTest, IndicatorsAreAimedWithTheActiveCameraAndHeld) {
  BuildHub();
  // The flag is set before the indicator is made, since the indicator takes the camera that is
  // active at that moment.
  hub->isPlayerOnBike = true;
  hub->InitScreenIndicator(car, "enemy_icon");
  auto* first = hub->lastIndicator()->GetComponent<FakeIndicator>();
  EXPECT_EQ(first->camera, hub->Camera_Bike.get());
  EXPECT_EQ(first->target, car);
  EXPECT_EQ(first->sprite, "enemy_icon");
  EXPECT_EQ(hub->lastIndicator()->transform().parent(), &controls->transform());

  hub->UpdateScreenIndicator(bike);
  EXPECT_EQ(first->target, bike);
  // Aimed once when made and once by the update. The same indicator is turned to the new target,
  // so the holder still has one entry.
  EXPECT_EQ(first->aimed, 2);
  EXPECT_EQ(hub->indicatorHolder.size(), 1u);

  // One removed by its owner; the rest still go, and the next retarget makes a fresh one.
  hub->InitScreenIndicator(car);
  // The holder now has an entry whose object is gone; DestroyIndicators must pass over it and
  // still remove the others.
  pd::Destroy(hub->lastIndicator());
  RunFrames(1);
  hub->DestroyIndicators();
  RunFrames(1);
  EXPECT_TRUE(hub->indicatorHolder.empty());
  hub->UpdateScreenIndicator(car);
  ASSERT_NE(hub->lastIndicator(), nullptr);
  // With the holder empty, the update makes a new indicator. No sprite was given, so it keeps the
  // template's.
  EXPECT_EQ(hub->lastIndicator()->GetComponent<FakeIndicator>()->sprite, "template_icon");
}

TEST_F(HubTest, PoolsHandOutTheirFirstChildOrMakeOne) {
  BuildHub();
  pd::GameObject* hitPool = Make("hitPool");
  hub->hitPrefabObjectPool = pd::Ref<pd::GameObject>(hitPool);
  // The pool is still empty, so an object has to be made.
  pd::GameObject* fx = hub->InitRedRocketHitPrefab({1, 2, 3}, pd::Quaternion{});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), nullptr) << "a new effect is not put under the pool";

  pd::GameObject* a = Make("a", hitPool);
  Make("b", hitPool);
  a->SetActive(false);
  // With children present, the first is handed out: switched on, taken out of the pool and moved
  // to the given place. Only b is left in the pool.
  EXPECT_EQ(hub->InitRedRocketHitPrefab({4, 5, 6}, pd::Quaternion{}), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), (pd::Vector3{4, 5, 6}));
  EXPECT_EQ(hitPool->transform().childCount(), 1);

  pd::GameObject* holder = Make("wrecks");
  hub->destructiveCarHolder = pd::Ref<pd::GameObject>(holder);
  pd::GameObject* at = Make("at");
  // A wreck gets its place from a transform, not from a position and rotation as an effect does.
  at->transform().SetPosition({7, 0, 7});
  pd::GameObject* wreck = Make("w", holder);
  wreck->SetActive(false);
  EXPECT_EQ(hub->InitDestructiveCar(&at->transform()), wreck);
  EXPECT_TRUE(wreck->activeSelf());
  EXPECT_EQ(wreck->transform().position(), (pd::Vector3{7, 0, 7}));

  // A missing object or a missing pool makes the call do nothing, so fx stays without a parent.
  hub->AddInPool(nullptr, holder);
  hub->AddInPool(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), nullptr);
  hub->AddInPool(fx, holder);
  EXPECT_EQ(fx->transform().parent(), &holder->transform());
}

TEST_F(HubTest, BlendThroughBlackEndsAfterFourSeconds) {
  BuildHub();
  pd::GameObject* blendObj = Make("blendImage");
  auto* img = blendObj->AddComponent<pd::Image>();
  img->color.a = 0;
  blendObj->SetActive(false);
  hub->blendImage = pd::Ref<pd::Image>(img);
  hub->MissionBlendAnimation();
  EXPECT_TRUE(blendObj->activeSelf());
  // With the default times the image is about black at 2 s, visibly fading at 3 s and switched off
  // by 4.15 s.
  RunFor(2.0);
  EXPECT_NEAR(img->color.a, 1.f, 0.05f);
  RunFor(1.0);
  EXPECT_LT(img->color.a, 0.9f);
  RunFor(1.15);
  EXPECT_FALSE(blendObj->activeSelf());

  // The givers' quick blend: black at once, switched off before its fade-out would begin.
  hub->MissionBlendAnimation(0.1f, 5.f);
  // The first argument is the time to black: 0.1 s, so at 0.2 s the image is already full.
  RunFor(0.2);
  EXPECT_NEAR(img->color.a, 1.f, 0.01f);
  // At 4.2 s the four-second switch-off has passed but the 5 s given for the fade-out have not, so
  // the alpha is still 1 when the object goes off.
  RunFor(4.0);
  EXPECT_FALSE(blendObj->activeSelf());
  EXPECT_NEAR(img->color.a, 1.f, 0.01f);
}

TEST_F(HubTest, GoToPoliceStationRestoresPlayAndLoadsTheStation) {
  BuildHub();
  // The scene must be registered before the call, so that the load by name has something to build.
  engine().RegisterScene("PoliceStation", [](pd::Engine& e) { e.CreateObject("Station"); });
  MGameManager::Instance().volume = 0.4f;
  MGameManager::Instance().isInMission = true;
  // Stopped time and silence, as under a pause. Both have to be undone, or the station would open
  // frozen and mute; the sound returns to the stored 0.4, not to full.
  pd::Time::SetTimeScale(0.f);
  pd::AudioListener::volume = 0.f;
  hub->GoToPoliceStation();
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(pd::AudioListener::volume.get(), 0.4f);
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  // Time scale, volume and mission flag are restored by the call itself, while the scene change is
  // given a second of frames.
  RunFor(1.0);
  EXPECT_EQ(engine().activeScene(), "PoliceStation");
}

}  // namespace
}  // namespace game::testing
