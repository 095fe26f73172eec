/*
 * Drives jobs through the city that MissionTest builds: a giver is triggered, the screen fades for
 * about 2 s, the job tells its statements at 3 s each, and then it is passed, runs out of time or
 * ends with the officer's death. The tests step engine time with RunFor and check what the hub,
 * the records and the dialogs show at that moment. Their waits are sums of these phases plus a
 * little slack, so changing the fade, the statement time or the jobs in kTestGivers means working
 * them out again.
 */
#include <gtest/gtest.h>

#include "core/RecordKeys.h"
#include "missions/CheckPointDealer.h"
#include "missions/GoalMarkerJob.h"
#include "missions/MDeadDialog.h"
#include "missions/MOfficersDealer.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MissionFrame.h"
#include "missions/MMissionCompleteEvent.h"
#include "missions/MissionFailedDialog.h"
#include "missions/VIPGuardingDealer.h"
#include "missions/ZeroDealer.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/character/Health.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/Attribution.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

using pd::PlayerRecord::GetFloat;
using pd::PlayerRecord::GetInt;

// With the trigger at 0, the job starts near 2 s and its statements change near 5, 8 and 11 s. The
// waits add up to 2.1, 5.15, 8.15 and 11.15 s, so each check sits just past its step; the extra
// 0.05 s in the first statement wait carries over to the later ones.
TEST_F(MissionTest, WalkInFadesHandsOverAndTellsTheIntro) {
  BuildCity();
  auto* giver = Giver<MOfficersDealer>();
  ASSERT_TRUE(giver);
  // The total is the length of the giver's job list: JobA and JobB.
  EXPECT_EQ(GetInt("MOfficersDealerTotal"), 2);
  EXPECT_TRUE(giver->offering());
  giver->TriggerMission();
  EXPECT_EQ(hub->currentActiveMisson, "MOfficersDealer");
  EXPECT_TRUE(Active("blendImage"));
  RunFor(1.9);
  EXPECT_FALSE(Active("JobA")) << "the job starts when the screen is black";
  RunFor(0.2);
  ASSERT_TRUE(Active("JobA"));
  EXPECT_TRUE(MGameManager::Instance().isInMission);
  EXPECT_EQ(MGameManager::Instance().reward, 500);
  EXPECT_EQ(hub->player->transform().position(), (pd::Vector3{40, 0, 40}));
  EXPECT_TRUE(hub->objectCamera->activeSelf()) << "the intro camera flies the job's path";
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Statement(), "first");
  EXPECT_TRUE(hub->timer->activeSelf());
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());
  RunFor(3.05);
  EXPECT_EQ(Statement(), "second");
  EXPECT_TRUE(hub->cutSceneSkipButton->gameObject()->activeSelf()) << "skip after 3 s";
  RunFor(3.0);
  EXPECT_EQ(Statement(), "third");
  RunFor(3.0);
  // The statements ran out: control is back and the skip button gone.
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());
  EXPECT_FALSE(hub->objectCamera->activeSelf());
  EXPECT_TRUE(footRig->activeSelf());
  EXPECT_TRUE(Job("JobA")->GetComponent<GoalMarkerJob>()->marker()) << "the goal marker is up";
  EXPECT_EQ(hub->indicatorHolder.size(), 1u) << "an indicator points at it";
}

TEST_F(MissionTest, SkipEndsTheIntroOnceAndStrayClicksLaterDoNothing) {
  BuildCity();
  Giver<MOfficersDealer>()->TriggerMission();
  // 2 s of fade and 3 s until the skip button appears, plus 0.2 s of slack.
  RunFor(5.2);
  ASSERT_TRUE(hub->cutSceneSkipButton->Click());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());
  std::string shown = Statement();
  // Without the skip, "third" would come near 8 s after the trigger and the intro would end near
  // 11 s. Waiting 10 s more is long enough to catch statements that go on.
  RunFor(10);
  EXPECT_EQ(Statement(), shown) << "the statements stopped";
  EXPECT_EQ(hub->cutSceneSkipButton->onClick.count(), 1u);
}

TEST_F(MissionTest, TriggersAreIgnoredWhileAJobStartsOrRuns) {
  BuildCity();
  Giver<MOfficersDealer>()->TriggerMission();
  RunFor(1.0);
  Giver<CheckPointDealer>()->TriggerMission();  // during the fade
  EXPECT_EQ(hub->currentActiveMisson, "MOfficersDealer");
  RunFor(1.5);
  EXPECT_TRUE(Active("JobA"));
  EXPECT_FALSE(Active("JobC"));
  Giver<CheckPointDealer>()->TriggerMission();  // while it runs
  // Longer than the fade, so a JobC wrongly accepted at the second trigger would be active by now.
  RunFor(2.5);
  EXPECT_FALSE(Active("JobC"));
  EXPECT_EQ(hub->currentActiveMisson, "MOfficersDealer");
  EXPECT_TRUE(footRig->activeSelf() || panel->activeSelf());
}

TEST_F(MissionTest, AFinishedGiverIsOffForGoodAndIgnoresItsTrigger) {
  // Two passed jobs out of two leave nothing to offer. The record is set before BuildCity so that
  // the giver comes up already finished.
  pd::PlayerRecord::SetInt("MOfficersDealerMission", 2);
  BuildCity();
  auto* giver = Giver<MOfficersDealer>();
  EXPECT_FALSE(giver->offering());
  EXPECT_FALSE(giver->visual->activeSelf());
  EXPECT_FALSE(giver->GetComponent<pd::MinimapMarker>()->shown());
  giver->TriggerMission();
  RunFor(2.5);
  EXPECT_EQ(hub->currentActiveMisson, "");
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  // Switching the givers on must not revive a finished one, while an unfinished one such as
  // CheckPointDealer stays on offer.
  MDealers::Instance.get()->ActivateDealers();
  EXPECT_FALSE(giver->offering());
  EXPECT_TRUE(Giver<CheckPointDealer>()->offering());
  // The remaining list drops it.
  const auto& left = MGameManager::Instance().remainingDealers;
  EXPECT_EQ(std::count(left.begin(), left.end(), "MOfficersDealer"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "CheckPointDealer"), 1);
}

TEST_F(MissionTest, ReachingTheMarkerPassesTheJobAndTheGiverOffersTheNext) {
  BuildCity();
  const int coins = GetInt("coins");
  Giver<MOfficersDealer>()->TriggerMission();
  RunFor(12);
  auto* job = Job("JobA")->GetComponent<GoalMarkerJob>();
  ASSERT_TRUE(job->marker());
  auto* goal = job->marker()->GetComponent<MMissionCompleteEvent>();
  // Both calls come before a frame runs, and only the first may count: one mission more and 500
  // coins, not 1000.
  goal->MissionDone();
  goal->MissionDone();  // the car and the officer in it, in one step
  RunFrames(1);
  EXPECT_EQ(GetInt("MOfficersDealerMission"), 1);
  EXPECT_EQ(GetInt("TotalMissionDone"), 1);
  EXPECT_EQ(GetInt("M_Num"), 1);
  EXPECT_EQ(GetInt("coins"), coins + 500);
  float xp = GetFloat("myXP");
  // The gain is not a fixed number; 2, 3 and 4 are each accepted.
  EXPECT_TRUE(xp == 2.f || xp == 3.f || xp == 4.f) << xp;
  EXPECT_FALSE(Active("JobA")) << "the passed event switches the job off";
  EXPECT_FALSE(hub->timer->activeSelf());
  EXPECT_TRUE(hub->indicatorHolder.empty());
  EXPECT_TRUE(Active("missionCompleteDialog"));
  EXPECT_EQ(engine().Find("rewardText")->GetComponent<pd::Text>()->text, "$500");
  RunFor(5.1);
  EXPECT_FALSE(canvasDialog->activeSelf()) << "the passed dialog closes itself";

  // The next job, from its first statement.
  Giver<MOfficersDealer>()->TriggerMission();
  RunFor(2.1);
  EXPECT_TRUE(Active("JobB"));
  EXPECT_EQ(Statement(), "only");
  EXPECT_EQ(MGameManager::Instance().reward, 700);
  // A second pass opens the dialog again and pays again.
  RunFor(4);
  // JobB's single statement is over after 3 s, and 4 s is still well inside its 20 s limit. The
  // pass is paid within the call, so no frame is run before the checks; 500 + 700 gives the 1200
  // coins.
  Job("JobB")->GetComponent<GoalMarkerJob>()->marker()->GetComponent<MMissionCompleteEvent>()->MissionDone();
  EXPECT_TRUE(Active("completepanel"));
  EXPECT_EQ(GetInt("coins"), coins + 1200);
  EXPECT_EQ(GetInt("MOfficersDealerMission"), 2);
}

TEST_F(MissionTest, TheFirstFailureReportsMissionZero) {
  BuildCity();
  // No job has been passed yet, so the number reported is 0, both in the analytics name and in the
  // attribution attributes.
  hub->MissionFailed("TOO LATE");
  RunFrames(1);
  ASSERT_TRUE(Active("missionFailedDialog"));
  EXPECT_EQ(engine().Find("missionFailedDialog/message")->GetComponent<pd::Text>()->text, "TOO LATE");
  auto names = pd::AnalyticsHub::Instance.get()->names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Failed_0"), 1);
  const auto& sent = pd::Attribution::events();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "Failed");
  EXPECT_EQ(pd::Attribution::Format(sent.back().attributes), R"({"Failed":0})");
  // Closing puts the default message back, so TOO LATE does not linger in the dialog.
  engine().Find("missionFailedDialog")->GetComponent<MissionFailedDialog>()->DisableMe();
  EXPECT_EQ(engine().Find("missionFailedDialog/message")->GetComponent<pd::Text>()->text, "BETTER TRY NEXT TIME");
  EXPECT_FALSE(dialogCanvas->activeSelf());
}

// Dies during the job's intro: the death dialog opens, and closing it ends the job as a failure
// does and brings free roam back with every giver that has jobs.
TEST_F(MissionTest, ClosingTheDeathDialogEndsTheJobAndShowsTheGivers) {
  pd::PlayerRecord::SetInt("CheckPointDealerMission", 1);  // that giver is finished
  BuildCity();
  Giver<MOfficersDealer>()->TriggerMission();
  // About 1 s into JobA's intro, so further statements, the skip button and the countdown are all
  // still to come or running.
  RunFor(3.0);
  // The givers are hidden by hand first; otherwise the checks after closing could pass on givers
  // that never went away.
  MDealers::Instance.get()->DeActivateDealers();
  EXPECT_FALSE(Giver<MOfficersDealer>()->offering());
  hub->player->GetComponent<pd::Health>()->Die({}, {}, nullptr);
  RunFor(2.1);
  ASSERT_TRUE(Active("deadDialog"));
  EXPECT_EQ(pd::Time::timeScale(), 0.f);
  engine().Find("deadDialog")->GetComponent<MDeadDialog>()->CloseDialog();
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_FALSE(Active("JobA"));
  EXPECT_FALSE(hub->timer->activeSelf());
  EXPECT_EQ(hub->currentActiveMisson, "");
  EXPECT_TRUE(hub->indicatorHolder.empty());
  EXPECT_TRUE(hub->player->GetComponent<pd::Health>()->IsAlive());
  EXPECT_TRUE(Giver<MOfficersDealer>()->offering());
  EXPECT_TRUE(Giver<VIPGuardingDealer>()->offering());
  EXPECT_FALSE(Giver<CheckPointDealer>()->offering());
  RunFor(1);
  EXPECT_FALSE(Active("deadDialog"));
  // Nothing the job had pending comes back: no skip button, no out-of-time dialog later.
  RunFor(200);
  // 200 s is more than JobA's limit of 3 minutes, so a countdown left running would have opened
  // the out-of-time dialog.
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());
  EXPECT_FALSE(Active("outOfTimeDialog"));
  EXPECT_FALSE(MGameManager::Instance().isInMission);

  // The same job again starts from its first statement and ends its intro.
  Giver<MOfficersDealer>()->TriggerMission();
  RunFor(2.1);
  EXPECT_EQ(Statement(), "first");
  // The index already points at the next statement: it is 1 while "first" is shown.
  EXPECT_EQ(Job("JobA")->GetComponent<GoalMarkerJob>()->statementIndex(), 1);
  // Three statements of 3 s make 9 s, so a restarted intro that is not cut short is over by now.
  RunFor(9.1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MissionTest, TheRegistrySwitchedOffAndOnStillBringsTheGiversBack) {
  BuildCity();
  MDealers* registry = MDealers::Instance.get().get();
  registry->EnableOrDisableDealer(false);
  registry->EnableOrDisableDealer(true);
  // Hidden after the off and on round, so the last check tests whether the registry still brings
  // givers back when the death dialog closes.
  registry->DeActivateDealers();
  EXPECT_FALSE(Giver<MOfficersDealer>()->offering());
  hub->player->GetComponent<pd::Health>()->Die({}, {}, nullptr);
  RunFor(2.1);
  engine().Find("deadDialog")->GetComponent<MDeadDialog>()->CloseDialog();
  EXPECT_TRUE(Giver<MOfficersDealer>()->offering());
}

TEST_F(MissionTest, ManualStartsByPrefix) {
  struct Case {
    const char* type;
    const char* started;  // the giver named, or "" when nothing starts
  };
  // The type asked for need not be the class: VIPDealer starts a job though the givers file lists
  // VIPGuardingDealer, and ZeroDealer starts nothing though that giver is in the city. The active
  // name is set within the call, so no frame is run before the check.
  for (Case c : {Case{"ZeroDealer", ""}, Case{"Nope", ""}, Case{"VIPDealer", "VIPDealer"},
                 Case{"MOfficersDealer", "MOfficersDealer"}}) {
    // Each case gets a fresh city, since a job already starting would make the next trigger be
    // ignored.
    Restart();
    BuildCity();
    MDealers::Instance.get()->ActiveMissionManual(c.type);
    EXPECT_EQ(hub->currentActiveMisson, c.started) << c.type;
  }
}

TEST_F(MissionTest, MoreTimeByAdKeepsTheJobAndItsGiver) {
  BuildCity();
  // This may be set after BuildCity, because the giver picks its job from the record when it is
  // triggered: a count of 1 brings the second job.
  pd::PlayerRecord::SetInt("MOfficersDealerMission", 1);  // JobB: 20 s
  Giver<MOfficersDealer>()->TriggerMission();
  // 2.1 s for the fade and 3.1 s for JobB's one statement; the 20 s after that are its whole
  // limit.
  RunFor(2.1 + 3.1);
  RunFor(20);
  ASSERT_TRUE(Active("outOfTimeDialog"));
  EXPECT_EQ(pd::Time::timeScale(), 0.f);
  auto* dialog = engine().Find("outOfTimeDialog")->GetComponent<MOutOfTimeDialog>();
  // With no ad ready, a request leaves the dialog open, and asking twice must not break the grant
  // that follows.
  engine().application().adsReady = false;
  dialog->GetMoreTime();
  dialog->GetMoreTime();
  RunFrames(3);
  EXPECT_TRUE(Active("outOfTimeDialog"));
  engine().application().adsReady = true;
  dialog->GetMoreTime();
  RunFrames(3);
  EXPECT_FALSE(Active("outOfTimeDialog"));
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_TRUE(hub->timer->activeSelf());
  // The clock stands at three minutes after the grant and reads 02:59 once a few frames have
  // passed.
  EXPECT_EQ(engine().Find("mission_time_text")->GetComponent<pd::Text>()->text, "02:59");
  EXPECT_TRUE(Active("JobB"));
  Job("JobB")->GetComponent<GoalMarkerJob>()->marker()->GetComponent<MMissionCompleteEvent>()->MissionDone();
  EXPECT_EQ(GetInt("MOfficersDealerMission"), 2) << "the giver's name survived the extra time";
}

TEST_F(MissionTest, GoingOnWithoutMoreTimeFailsTheJobOnce) {
  BuildCity();
  pd::PlayerRecord::SetInt("MOfficersDealerMission", 1);  // JobB: 20 s
  auto* giver = Giver<MOfficersDealer>();
  giver->TriggerMission();
  RunFor(2.1 + 3.1 + 20);
  ASSERT_TRUE(Active("outOfTimeDialog"));
  ASSERT_TRUE(Active("JobB"));
  int failed = 0;
  struct Counter {
    int* n;
    void Count() { ++*n; }
  } counter{&failed};
  MOutOfTimeDialog::OnMissionFailed.Subscribe(&counter, &Counter::Count);
  engine().Find("outOfTimeDialog")->GetComponent<MOutOfTimeDialog>()->ResumeGame();
  // The event is static and outlives this test, so the local counter has to come off before it
  // goes out of scope.
  MOutOfTimeDialog::OnMissionFailed.Unsubscribe(&counter, &Counter::Count);
  RunFrames(3);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(Active("outOfTimeDialog"));
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_FALSE(Active("JobB")) << "the job gave up goes away";
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  EXPECT_EQ(hub->currentActiveMisson, "");
  EXPECT_TRUE(hub->indicatorHolder.empty());
  EXPECT_FALSE(hub->timer->activeSelf());
  EXPECT_TRUE(giver->offering()) << "the giver offers the same job again";
  EXPECT_TRUE(giver->visual->activeSelf());
  // A failure leaves the count at 1, so the next trigger would pick JobB again.
  EXPECT_EQ(GetInt("MOfficersDealerMission"), 1);
}

TEST_F(MissionTest, AnAdAfterTheDialogClosedPaysNothing) {
  BuildCity();
  hub->ShowOutOfTimeDialog();
  auto* dialog = engine().Find("outOfTimeDialog")->GetComponent<MOutOfTimeDialog>();
  engine().application().adsReady = false;
  // No ad is ready, so the request is still unanswered when the dialog closes. Closing must drop
  // it: the ad that finishes later belongs to another screen, and a subscription left behind would
  // start the countdown.
  dialog->GetMoreTime();
  dialog->ResumeGame();
  engine().application().adsReady = true;
  pd::AdManager::Instance.get()->ShowRewardedAd();  // another screen's ad
  RunFrames(3);
  EXPECT_FALSE(hub->timer->activeSelf());
  EXPECT_EQ(pd::AdManager::OnRewardedAdCompletedEvent.count(), 0u);
}

TEST_F(MissionTest, TheZeroGiverHidesTheOfficerAtTheGunUntilTheIntroEnds) {
  BuildCity();
  Giver<ZeroDealer>()->TriggerMission();
  RunFor(2.1);
  EXPECT_TRUE(Active("JobZ"));
  EXPECT_TRUE(hub->player->activeSelf());
  // JobZ has one 3 s statement, so its intro ends near 5 s. The checks fall at 2.1, 3.1 and 6.1 s
  // after the trigger: before he is hidden, while he is hidden and after he is back.
  RunFor(1.0);
  EXPECT_FALSE(hub->player->activeSelf());
  RunFor(3.0);
  EXPECT_TRUE(hub->player->activeSelf()) << "a goal-marker job needs him on his feet";
}

}  // namespace
}  // namespace game::testing
