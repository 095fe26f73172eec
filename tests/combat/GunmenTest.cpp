// The gunmen and gang members: routes, sight, shooting and reloading, deaths counted once, and
// leaving the city when the job ends.
#include <gtest/gtest.h>

#include "combat/CombatRules.h"
#include "combat/EnemyHitBehvaior.h"
#include "combat/MEnemyAI.h"
#include "combat/MEnemyFOV.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/StandShooting.h"
#include "missions/MMissionPassed.h"
#include "platform/anim/Animator.h"
#include "tests/combat/CombatFixture.h"

namespace game::testing {
namespace {

// Checks the fighters rule by rule, from the bare choice of the next waypoint up to whole shooters
// in the hub's small city. The first test needs no engine; the others use CombatTest, which moves
// the officer about as the target and spawns fighters from their templates, and there time passes
// only through RunFrames and RunFor. Where sight is not the subject, a gang member's fight is
// started by enabling EnemyHitBehvaior directly. Several delays are checked shortly before and
// shortly after they end, so changing one of them in the game means changing the times here.
TEST(WaypointRouteTest, RoutesAreWalkedAsLoopsOrBackAndForth) {
  struct Case {
    int points;
    bool loop;
    std::vector<int> walked;  // from waypoint 0
  } cases[] = {
      {2, false, {1, 0, 1, 0, 1}}, {3, true, {1, 2, 0, 1, 2}},
      {3, false, {1, 2, 1, 0, 1}}, {1, false, {0, 0, 0}},  // one waypoint: he holds his place
      {1, true, {0, 0}},           {0, false, {0, 0}},
  };
  for (const Case& c : cases) {
    int i = 0;
    bool backwards = false;
    for (size_t k = 0; k < c.walked.size(); ++k) {
      // The direction lives in the caller's flag and has to be kept between calls. With 3 points
      // and no loop, waypoint 1 leads to 2 on the way out but to 0 on the way back, and only the
      // flag tells the two apart. With one point or none the answer stays 0.
      i = WaypointGroup::PickNextWaypoint(i, c.points, c.loop, backwards);
      EXPECT_EQ(i, c.walked[k]) << c.points << " points, loop " << c.loop << ", step " << k;
    }
  }
}

TEST_F(CombatTest, AGunmanWalksHisRouteAndHoldsHisPlaceWithoutOne) {
  pd::GameObject* go = Spawn(combat::kGunmanTemplate, {50, 0, 0});
  auto* ai = go->GetComponent<MEnemyAI>();
  ai->stopAndWatchOnWaypoint = false;
  WaypointGroup* route = Route({{50, 0, 0}, {60, 0, 0}, {70, 0, 0}});
  ai->SetMe(route);
  std::vector<int> seen;
  for (int step = 0; step < 5; ++step) {
    // No navigation mesh here: he is put where he walks to.
    go->transform().SetPosition(ai->curWayPoint->transform().position());
    RunFor(ai->patrolDelay);
    // Records where he is heading after each arrival, not where he stands. Put on waypoint 1 he
    // heads for 2, from 2 back to 1, then to 0, and there he turns again for 1 and 2.
    seen.push_back(ai->waypointNumber);
  }
  // Standing on waypoint 0 he set off for 1 at once; each arrival sends him on.
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 1, 2}));

  // A route of no points and a route of one must both leave the index at 0, however long he waits.
  for (WaypointGroup* empty : {Route({}), Route({{80, 0, 0}})}) {
    pd::GameObject* other = Spawn(combat::kGunmanTemplate, {80, 0, 0});
    auto* still = other->GetComponent<MEnemyAI>();
    still->SetMe(empty);
    RunFor(6.0);
    EXPECT_EQ(still->waypointNumber, 0);
    EXPECT_EQ(still->curWayPoint.get(), empty->At(0));
  }
}

TEST_F(CombatTest, AGangMemberSeesTheOfficerAheadFarOrBehindCloseButNotThroughAWall) {
  struct Case {
    const char* what;
    pd::Vector3 officer;
    bool wall;
    bool seen;
  } cases[] = {
      {"ahead at 60", {0, 0, 60}, false, true},
      {"behind at 15", {0, 0, -15}, false, true},
      {"behind at 25", {0, 0, -25}, false, false},
      {"ahead at 10 behind a wall", {0, 0, 10}, true, false},
  };
  for (const Case& c : cases) {
    // Each case needs a city of its own, or the wall and the gang member of an earlier one would
    // still be standing in it.
    Restart();
    BuildCombat();
    PutOfficer(c.officer);
    // Halfway to the officer at 10, wide and high enough to cut the straight line between them.
    if (c.wall) Wall({0, 1, 5}, {6, 4, 0.5f});
    pd::GameObject* go = Spawn(combat::kGangMemberTemplate, {0, 0, 0});
    RunFor(1.2);
    // Sight hands him over from one behaviour to the other: the fight goes on as MTargetEnemeyAI
    // goes off, so exactly one of the two is enabled in either outcome.
    EXPECT_EQ(go->GetComponent<EnemyHitBehvaior>()->enabled(), c.seen) << c.what;
    EXPECT_EQ(go->GetComponent<MTargetEnemeyAI>()->enabled(), !c.seen) << c.what;
  }
}

TEST_F(CombatTest, APistolShooterFiresHisMagazineOfTenThenReloadsForTwoSeconds) {
  PutOfficer({0, 0, 8});
  pd::GameObject* go = Spawn(combat::kGangMemberTemplate, {0, 0, 0});
  auto* fight = go->GetComponent<EnemyHitBehvaior>();
  fight->magzineCapicity = 10;
  fight->shootDelay = 0.2f;
  fight->SetEnabled(true);
  int frames = 0;
  while (!fight->isReloading && frames++ < 3000) RunFrames(1);
  // The loop also ends after 3000 frames, so a shooter who never reloads fails here rather than
  // hanging the test.
  ASSERT_TRUE(fight->isReloading);
  EXPECT_EQ(fight->shotsFired(), 10);
  EXPECT_LT(OfficerHealth()->value(), 100.f) << "bullets that reach the officer hurt him";
  // 1.9 s and then 0.2 s more fall on either side of the 2 s reload.
  RunFor(1.9);
  EXPECT_TRUE(fight->isReloading);
  EXPECT_EQ(fight->shotsFired(), 10) << "no shot while reloading";
  RunFor(0.2);
  EXPECT_FALSE(fight->isReloading);
  EXPECT_EQ(fight->bulletsInMagzine, 10);
}

TEST_F(CombatTest, ABulletStopsAtAWallAndOnlyTheOfficerIsHurt) {
  PutOfficer({0, 0, 10});
  pd::GameObject* shooter = Spawn(combat::kGunmanTemplate, {0, 0, 0});
  RunFrames(1);
  // Fired at a height of 1.3, within the officer's capsule, which reaches from 0 to 1.8. The 10 is
  // the damage: his health goes from 100 to 90.
  combat::BulletHit clear = combat::FireBullet(*shooter, {0, 1.3f, 0}, {0, 0, 1}, 100.f, 10.f, false);
  EXPECT_TRUE(clear.officerHit);
  EXPECT_FLOAT_EQ(OfficerHealth()->value(), 90.f);
  Wall({0, 1, 5}, {4, 4, 0.5f});
  RunFrames(1);
  combat::BulletHit blocked = combat::FireBullet(*shooter, {0, 1.3f, 0}, {0, 0, 1}, 100.f, 10.f, false);
  EXPECT_FALSE(blocked.officerHit);
  // The wall is centred on z 5 and 0.5 thick, so its near face is at 5 - 0.25 = 4.75.
  EXPECT_NEAR(blocked.end.z, 4.75f, 0.01f);
  EXPECT_FLOAT_EQ(OfficerHealth()->value(), 90.f);
}

TEST_F(CombatTest, EachGunmanDiesOnceHoweverOftenHeIsKilled) {
  int deaths = 0;
  MTargetEnemeyAI::OnDead.Subscribe(
      this, [&deaths] { ++deaths; }, 1);
  pd::GameObject* member = Spawn(combat::kGangMemberTemplate, {0, 0, 50});
  Shoot(member);
  member->GetComponent<MTargetEnemeyAI>()->Dead();  // a blast after the rocket
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(member->GetComponent<CombatCasualty>()->fallen());

  MGameManager& gm = MGameManager::Instance();
  gm.MissionType = "MOfficersDealer";
  // One death stays below this target of 3. He is then killed by damage, by a direct call and by
  // message, and only the first may count.
  gm.TotalGangsterToKill = 3;
  pd::GameObject* gunman = Spawn(combat::kGunmanTemplate, {0, 0, 50});
  Shoot(gunman);
  gunman->GetComponent<MEnemyAI>()->Dead();
  gunman->SendMessage("Dead");
  EXPECT_EQ(gm.GangsterKilledCount, 1);
}

TEST_F(CombatTest, GunmenLeaveWhenTheJobIsPassed) {
  pd::GameObject* gunman = Spawn(combat::kGunmanTemplate, {0, 0, 50});
  pd::GameObject* member = Spawn(combat::kGangMemberTemplate, {5, 0, 50});
  RunFrames(1);
  // References, because both objects are destroyed by the event and must not be reached through
  // the plain pointers afterwards.
  pd::Ref<pd::GameObject> a(gunman), b(member);
  MMissionPassed::MissionPassedEvent.Raise();
  RunFrames(1);
  EXPECT_FALSE(a.alive());
  EXPECT_FALSE(b.alive());
}

TEST_F(CombatTest, ShootersLeaveThreeSecondsAfterTheOfficersDeathCountedOnce) {
  PutOfficer({0, 0, 8});
  pd::GameObject* go = Spawn(combat::kGangMemberTemplate, {0, 0, 0});
  go->GetComponent<EnemyHitBehvaior>()->SetEnabled(true);
  RunFrames(2);
  hub->isPlayerAlive = false;
  // 2.8 s and then 0.4 s more fall on either side of the 3 s delay.
  RunFor(2.8);
  EXPECT_TRUE(go->activeSelf()) << "the disable is not started again on every frame";
  RunFor(0.4);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(CombatTest, TheFrameGateSpreadsShootersOverFrames) {
  hub->enemyShooter = 4;
  int N = 1;
  for (int f = 0; f < 200; ++f) {
    // The number is handed back in on every frame and has to lie between 1 and 3 whenever the gate
    // opens.
    if (combat::FrameGate(N)) {
      EXPECT_TRUE(N >= 1 && N <= 3) << N;
    }
    RunFrames(1);
  }
  // Gang members who stand down never take the counter below 4.
  pd::GameObject* go = Spawn(combat::kGangMemberTemplate, {0, 0, 50});
  // From 4 the counter goes to 5 as he joins, back to 4 as he stands down, and through 5 to 4 once
  // more.
  go->GetComponent<EnemyHitBehvaior>()->SetEnabled(true);
  EXPECT_EQ(hub->enemyShooter, 5);
  go->GetComponent<EnemyHitBehvaior>()->SetEnabled(false);
  go->GetComponent<EnemyHitBehvaior>()->SetEnabled(true);
  go->GetComponent<EnemyHitBehvaior>()->SetEnabled(false);
  EXPECT_EQ(hub->enemyShooter, 4);
}

TEST_F(CombatTest, ARiflemanWithAnEmptyMagazineFiresOnceThenReloads) {
  PutOfficer({0, 0, 20});
  pd::GameObject* go = Spawn(combat::kRiflemanTemplate, {0, 0, 0});
  auto* rifle = go->GetComponent<StandShooting>();
  // Even at 0 one shot goes off, and the reload has begun by the end of the same frame. Code that
  // relies on an empty magazine to keep him from firing would be wrong by one shot.
  rifle->bulletsInMagzine = 0;
  int frames = 0;
  while (rifle->shotsFired() == 0 && frames++ < 300) RunFrames(1);
  EXPECT_EQ(rifle->shotsFired(), 1);
  EXPECT_TRUE(rifle->isReloading);
  RunFor(1.5);
  EXPECT_EQ(rifle->shotsFired(), 1);
}

TEST_F(CombatTest, AMeleeBlowMakesAShooterReelOnceAndTheFinishingBlowEndsHim) {
  PutOfficer({0, 0, 8});
  pd::GameObject* go = Spawn(combat::kGangMemberTemplate, {0, 0, 0});
  auto* fight = go->GetComponent<EnemyHitBehvaior>();
  fight->SetEnabled(true);
  fight->HitByMelee();
  RunFor(0.5);
  fight->HitByMelee();
  // Now 1.3 s after the first blow but only 0.8 s after the second. By the next check it is 1.2 s
  // after the second, and he has recovered.
  RunFor(0.8);
  EXPECT_FALSE(fight->canShotWait) << "the recovery is timed from the second blow";
  RunFor(0.4);
  EXPECT_TRUE(fight->canShotWait);
  fight->HitByMelee();
  // Following straight on a blow, this must also stop the recovery that the blow set going: 2 s is
  // longer than he needed above, and he still may not shoot.
  fight->LastCombo();
  RunFor(2.0);
  EXPECT_FALSE(fight->canShotWait);
  EXPECT_FLOAT_EQ(fight->anim->GetLayerWeight(3), 1.f);
}

}  // namespace
}  // namespace game::testing
