// The jobs whose goal is to kill armed targets, on the mission frame: the kills they count, what
// completes them, the meeting's fleeing bosses and the air-defence wave.
#include <gtest/gtest.h>

#include "combat/MEnemyAI.h"
#include "combat/WaypointGroup.h"
#include "mission_kinds/elimination/BankHeistMission.h"
#include "mission_kinds/elimination/EnterTrigger.h"
#include "mission_kinds/elimination/GangsterMeeting.h"
#include "mission_kinds/elimination/GangsterRunOnly.h"
#include "mission_kinds/elimination/OKMission.h"
#include "mission_kinds/elimination/ZeroMissionOne.h"
#include "mission_kinds/elimination/ZeroOnePlane.h"
#include "missions/MOfficersDealer.h"
#include "missions/ZeroDealer.h"
#include "platform/character/Health.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "scenes/combat/CombatTemplates.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

// Starts the jobs of the table below through their givers and checks what follows from kills,
// escapes and arrivals. Take picks a job by index, starts it and hands back its object; the tests
// then act on the fighters, bosses or planes that the job made. Outcomes are read from the
// dialogs, the mission record and the job's own state. The order matters: fighters' templates
// installed, city built, job taken, and only then its fighters looked up. A job's place in its
// giver's list is the index Take needs, so moving an entry here means changing the tests.
constexpr const char* kJobs = R"({
  "version": 1,
  "givers": [
    {"class": "MOfficersDealer", "position": [30, 0, 0], "jobs": [
      {"name": "Squad", "kind": "gangSquad", "statements": ["go"], "start": [0, 0, 0], "squad": true, "toKill": 2,
       "enemies": [{"template": "GangGunman", "at": [0, 0, 40]}, {"template": "GangGunman", "at": [5, 0, 40],
                    "route": [[5, 0, 40], [10, 0, 40]]},
                   {"template": "GangGunman", "at": [10, 0, 40], "route": [[10, 0, 40]]}]},
      {"name": "Loose", "kind": "gangSquad", "statements": ["go"], "start": [0, 0, 0], "squad": false, "toKill": 2,
       "enemies": [{"template": "GangGunman", "at": [0, 0, 40]}, {"template": "GangGunman", "at": [5, 0, 40]},
                   {"template": "GangGunman", "at": [10, 0, 40]}]},
      {"name": "Heist", "kind": "bankHeist", "statements": ["alarm", "robbers"], "start": [0, 0, 0], "toKill": 3,
       "alarm": [0, 0, 40], "endSeconds": 2,
       "enemies": [{"template": "GangMember", "at": [0, 0, 40]}, {"template": "GangMember", "at": [3, 0, 40]},
                   {"template": "GangMember", "at": [6, 0, 40]}, {"template": "GangMember", "at": [9, 0, 40]}]},
      {"name": "Meeting", "kind": "gangMeeting", "statements": ["bosses"], "start": [0, 0, 0],
       "bosses": [{"at": [0, 0, 30], "runTo": [0, 0, 90]}, {"at": [2, 0, 30], "runTo": [0, 0, -90]}],
       "trigger": {"at": [0, 0, 20], "size": [10, 4, 10]},
       "enemies": [{"template": "GangMember", "at": [5, 0, 35]}]}]},
    {"class": "ZeroDealer", "position": [0, 0, -60], "jobs": [
      {"name": "Air", "kind": "airDefence", "statements": ["planes"], "start": [0, 0, 0], "gun": [0, 0, 2],
       "target": [0, 0, 0], "planes": [{"from": [0, 40, 300], "to": [0, 30, 10]}, {"from": [3, 30, 12], "to": [0, 30, 10]}]}]}
  ]
})";

class EliminationTest : public MissionTest {
 protected:
  void SetUp() override {
    GameRegistry fighters;
    combat::RegisterCombatTemplates(fighters);
    fighters.Install(engine());
    BuildCity(kJobs);
  }
  // Takes the officers' job at `index` (as if the earlier ones were done) and skips its intro.
  template <class G = MOfficersDealer>
  pd::GameObject* Take(const char* job, int index) {
    G* giver = Giver<G>();
    // The giver's progress is kept under its prefix plus "Mission", for example
    // "MOfficersDealerMission", so the index has to be written before TriggerMission. With 2 here
    // the officers' giver starts the heist, the third job in its list.
    pd::PlayerRecord::SetInt(std::string(giver->prefix()) + "Mission", index);
    giver->TriggerMission();
    RunFor(2.2);
    pd::GameObject* j = Job(job);
    // A method that returns a value cannot use the ASSERT macros, so a job that did not start is
    // recorded as a failure and the method still returns.
    EXPECT_TRUE(j && j->activeInHierarchy()) << job;
    return j;
  }
  // Keeps the order of spawned() and skips fighters already destroyed, so an index matches the
  // job's enemies only while none of them has gone. The result is a snapshot of plain pointers;
  // hold a pd::Ref to a fighter who may be destroyed later.
  static std::vector<pd::GameObject*> Alive(const EliminationJob& job) {
    std::vector<pd::GameObject*> out;
    for (const auto& r : job.spawned())
      if (pd::GameObject* go = r.get()) out.push_back(go);
    return out;
  }
  // Damage to health leaves the death and its counting to the fighter and his job; nothing is
  // added to a count by hand.
  static void Kill(pd::GameObject* go) { go->GetComponent<pd::Health>()->Damage(1000.f); }
  bool Passed() { return Active("missionCompleteDialog"); }
};

TEST_F(EliminationTest, InTheGangSquadTheKillThatReachesTheTargetCompletesTheJob) {
  // The job needs two kills and has three gunmen, so one is left over to show what becomes of a
  // survivor.
  auto* job = Take("Squad", 0)->GetComponent<OKMission>();
  std::vector<pd::GameObject*> squad = Alive(*job);
  ASSERT_EQ(squad.size(), 3u);
  EXPECT_EQ(hub->indicatorHolder.size(), 3u) << "each gunman of the squad is marked";
  // Standing on the first waypoint of his route, he sets off for the second.
  EXPECT_EQ(squad[1]->GetComponent<MEnemyAI>()->curWayPoint.get(), job->wayPoints[1]->At(1));
  // Taken while he still lives: a plain pointer cannot tell that its object was destroyed, and
  // this reference is asked just that at the end.
  pd::Ref<pd::GameObject> survivor(squad[1]);
  Kill(squad[0]);
  // If this second blow counted, one man would make up both of the deaths needed and the job would
  // pass too early.
  Kill(squad[0]);
  RunFrames(1);
  EXPECT_FALSE(Passed()) << "one gunman dies once";
  Kill(squad[2]);
  RunFrames(1);
  EXPECT_TRUE(Passed());
  // The record goes from 0 to 1, the index of the next job in the list.
  EXPECT_EQ(pd::PlayerRecord::GetInt("MOfficersDealerMission"), 1);
  RunFrames(2);
  EXPECT_FALSE(survivor.alive()) << "the survivor leaves with the passed job";
}

TEST_F(EliminationTest, WithoutTheSquadFlagNoDeathCounts) {
  auto* job = Take("Loose", 1)->GetComponent<OKMission>();
  EXPECT_TRUE(hub->indicatorHolder.empty());
  // Three deaths against a toKill of 2: were they counted, the job would pass.
  for (pd::GameObject* go : Alive(*job)) Kill(go);
  RunFrames(2);
  EXPECT_FALSE(Passed());
  EXPECT_EQ(MGameManager::Instance().GangsterKilledCount, 0);
}

TEST_F(EliminationTest, TheHeistsThirdRobberDownShowsTheEndCutSceneWhichCompletesIt) {
  auto* job = Take("Heist", 2)->GetComponent<BankHeistMission>();
  EXPECT_TRUE(job->cutSceneObj->activeSelf()) << "the opening's alarm";
  std::vector<pd::GameObject*> robbers = Alive(*job);
  ASSERT_EQ(robbers.size(), 4u);
  Kill(robbers[0]);
  Kill(robbers[1]);
  EXPECT_FALSE(job->endCutScene->activeSelf());
  // The third of four robbers, matching toKill 3. The cut scene has to come up within the kill
  // itself, since no frame runs before the check, while the pass waits for the 2 endSeconds, which
  // the 2.1 s below outlast.
  Kill(robbers[2]);
  EXPECT_TRUE(job->endCutScene->activeSelf());
  EXPECT_FALSE(Passed());
  RunFor(2.1);
  EXPECT_TRUE(Passed());
}

TEST_F(EliminationTest, TheMeetingsTriggerSendsTheBossesRunningOnceAndTheSecondBossDeathCompletes) {
  auto* job = Take("Meeting", 3)->GetComponent<GangsterMeeting>();
  ASSERT_EQ(job->gangsterBoss.size(), 2u);
  pd::GameObject* boss0 = job->gangsterBoss[0].get();
  pd::GameObject* boss1 = job->gangsterBoss[1].get();
  EXPECT_TRUE(boss0->activeSelf());
  EXPECT_FALSE(boss0->GetComponent<GangsterRunOnly>()->enabled()) << "still until the officer comes";

  auto* trigger = engine().FindObjectOfType<EnterTrigger>();
  ASSERT_NE(trigger, nullptr);
  pd::GameObject* walker = Make("officerBody");
  walker->tag = "Player";
  auto* body = walker->AddComponent<pd::BoxCollider>(pd::Vector3::one());
  trigger->OnTriggerEnter(body);
  EXPECT_TRUE(boss0->GetComponent<GangsterRunOnly>()->enabled());
  EXPECT_EQ(boss1->GetComponent<GangsterRunOnly>()->runPoint.get(), trigger->runPointTwo.get());
  EXPECT_FALSE(trigger->boxCollider->enabled());
  // Switched off by hand so that a trigger which sent the bosses off again would show. The second
  // entry is a direct call that the disabled collider cannot hold back, so the trigger itself has
  // to ignore it.
  boss0->GetComponent<GangsterRunOnly>()->SetEnabled(false);
  trigger->OnTriggerEnter(body);
  EXPECT_FALSE(boss0->GetComponent<GangsterRunOnly>()->enabled()) << "a second walk-in does nothing";

  // Only the bosses are killed. The gang member listed under enemies is left alone, and the job
  // still passes on the second boss's death, with no frame in between.
  Kill(boss0);
  RunFrames(1);
  EXPECT_FALSE(Passed());
  EXPECT_EQ(job->killed(), 1);
  Kill(boss1);
  EXPECT_TRUE(Passed());
}

TEST_F(EliminationTest, ABossWhoGetsAwayFailsTheMeetingOnce) {
  auto* job = Take("Meeting", 3)->GetComponent<GangsterMeeting>();
  pd::GameObject* boss = job->gangsterBoss[0].get();
  auto* run = boss->GetComponent<GangsterRunOnly>();
  run->SetEnabled(true);
  // Far beyond the run points at 90 and -90, and one frame is enough for him to count as escaped.
  boss->transform().SetPosition({0, 0, 400});
  RunFrames(1);
  EXPECT_TRUE(Active("missionFailedDialog"));
  ASSERT_TRUE(run->escaped());
  // The boss is still far away, so a check that failed the job on every frame would open the
  // dialog again within the next five.
  engine().Find("missionFailedDialog")->SetActive(false);
  RunFrames(5);
  EXPECT_FALSE(Active("missionFailedDialog")) << "closed, it stays closed";
}

TEST_F(EliminationTest, TheAirDefenceWaveHasAPlanePerPointPairAndAPlaneAtItsPointVanishes) {
  auto* job = Take<ZeroDealer>("Air", 0)->GetComponent<ZeroMissionOne>();
  ASSERT_EQ(job->planes().size(), 2u) << "two spawn and move points: two planes";
  // From (3, 30, 12) to (0, 30, 10) is about 3.6, inside the 5 at which a plane vanishes. The
  // other plane starts some 290 from its point and, at 19 a second or less, is still far from it
  // after the 1 s flown below.
  pd::GameObject* near = job->planes()[1].get();
  RunFrames(1);
  EXPECT_FALSE(near->activeSelf()) << "within 5 of its move point on its first frame";
  pd::GameObject* far = job->planes()[0].get();
  EXPECT_TRUE(far->activeSelf());
  const float z = far->transform().position().z;
  RunFor(1.0);
  EXPECT_LT(far->transform().position().z, z);
  EXPECT_GE(far->GetComponent<ZeroOnePlane>()->speed, 10.f);
  EXPECT_LE(far->GetComponent<ZeroOnePlane>()->speed, 19.f);
}

}  // namespace
}  // namespace game::testing
