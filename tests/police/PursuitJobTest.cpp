/*
 * Plays the pursuit jobs from start to finish in a small test city: a giver is triggered,
 * simulated time runs on, and the dialogs, saved counts and spawned objects are checked. The jobs
 * come from a JSON table of givers, and the pursuit templates are installed before that city is
 * built. Which of a giver's two jobs starts depends on records saved beforehand, so tests that
 * want the second job write those before the trigger. The gangster getting into his car is tested
 * apart, on a bare hub without givers.
 */
#include <gtest/gtest.h>

#include "mission_kinds/pursuit/CSMission.h"
#include "mission_kinds/pursuit/ChaseMission.h"
#include "mission_kinds/pursuit/ComplaintMission.h"
#include "mission_kinds/pursuit/GangsterToCar.h"
#include "mission_kinds/pursuit/MParkingPoint.h"
#include "mission_kinds/pursuit/StolenCar.h"
#include "mission_kinds/pursuit/TrainingVehicle.h"
#include "missions/MCarStollenDealer.h"
#include "missions/MMissionPassed.h"
#include "missions/MissionFailedDialog.h"
#include "police/BustMe.h"
#include "missions/ZirodaBustingComplains.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "scenes/police/BustBars.h"
#include "scenes/police/PursuitJobs.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

// Each giver has two jobs, so that tests can tell which one was picked. Stolen0 has two cars, so
// one can be delivered or lost while the other is still there, and the two bays lie at different z
// (100 and 200), which shows whose parking point was made.
const char* kPursuitGivers = R"({"version": 1, "givers": [
  {"class": "ZirodaBustingComplains", "position": [30, 0, 0], "jobs": [
    {"name": "Chase", "kind": "chase", "statements": ["one", "two", "three"], "start": [40, 0, 40],
     "cars": [{"at": [100, 0, 0], "route": [[200, 0, 0]]}]},
    {"name": "Complaint", "kind": "complaint", "statements": ["noise"], "start": [40, 0, 40], "offender": [60, 0, 60]}]},
  {"class": "MCarStollenDealer", "position": [-30, 0, 0], "jobs": [
    {"name": "Stolen0", "kind": "stolenCar", "statements": ["s"], "start": [-40, 0, 0],
     "cars": [{"template": "StolenSedan", "at": [-50, 0, 10]}, {"template": "StolenVan", "at": [-50, 0, 30]}],
     "parking": [-50, 0, 100], "guards": [{"at": [-45, 0, 10], "route": [[-45, 0, 10], [-45, 0, 20]]}]},
    {"name": "Stolen1", "kind": "stolenCar", "statements": ["s"], "start": [-40, 0, 0],
     "cars": [{"template": "StolenSedan", "at": [-80, 0, 10]}], "parking": [-80, 0, 200]}]}
]})";

class PursuitJobTest : public MissionTest {
 protected:
  void SetUp() override {
    GameRegistry templates;
    AddPursuitTemplates(templates);
    // The templates go in before the city, whose jobs refer to them by name, such as StolenSedan
    // and StolenVan.
    templates.Install(engine());
    BuildCity(kPursuitGivers);
    BuildBustBars(engine());
  }
  // Walks into the giver and waits for its job to start (2 s after the trigger).
  template <class G>
  void Start() {
    Giver<G>()->TriggerMission();
    // The 0.05 s over the giver's 2 s puts each test just inside the running job, so a time
    // counted from here is 0.05 s further on in the job itself.
    RunFor(2.05);
  }
  // The officer seated in `car`, as the drive source would leave him.
  void Drive(pd::GameObject* car) {
    // Both are set because the flag only says that he is driving; the camera's car says which one.
    hub->isPlayerInCar = true;
    hub->carCamera->playerCar = pd::Ref<pd::GameObject>(car);
  }
  pd::GameObject* Failed() { return hub->missionFailedDialog.get(); }
  pd::GameObject* Passed() { return hub->missionCompleteDialog.get(); }
};

TEST_F(PursuitJobTest, AChaseShowsItsStatementsAt0_3And6_5sAndTheSkipButtonAt12s) {
  Start<ZirodaBustingComplains>();
  auto* chase = Job("Chase")->GetComponent<ChaseMission>();
  ASSERT_TRUE(chase && chase->isActiveAndEnabled());
  EXPECT_EQ(Statement(), "one");
  // Counted from the job's start, the checks fall at 2.95 s and 3.15 s around the second
  // statement, then at 6.45 s and 6.65 s around the third. The last wait ends at 10.25 s, just
  // after 6.5 + 3.5 = 10 s.
  RunFor(2.9);
  EXPECT_EQ(Statement(), "one");
  RunFor(0.2);
  EXPECT_EQ(Statement(), "two");
  RunFor(3.3);
  EXPECT_EQ(Statement(), "two");
  RunFor(0.2);
  EXPECT_EQ(Statement(), "three");
  EXPECT_TRUE(chase->inIntro());
  RunFor(3.6);
  EXPECT_FALSE(chase->inIntro()) << "the last statement stays 3.5 s";
  // The skip button would come at 12 s, after the intro: it stays away.
  RunFor(2.5);
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());

  // A longer intro has the button at 12 s.
  chase->missionStatment = {"a", "b", "c", "d", "e", "f"};
  // The active mission and the in-mission flag are cleared by hand while the job is off, so that
  // switching it on begins a new run. No giver is involved this time, so 11.9 s and 12.1 s count
  // from the job's own start.
  Job("Chase")->SetActive(false);
  hub->currentActiveMisson.clear();
  MGameManager::Instance().isInMission = false;
  Job("Chase")->SetActive(true);
  RunFor(11.9);
  EXPECT_FALSE(hub->cutSceneSkipButton->gameObject()->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(hub->cutSceneSkipButton->gameObject()->activeSelf());
}

TEST_F(PursuitJobTest, AChaseRunsOutAfter89sByDefaultAndABustCompletesIt5sLater) {
  Start<ZirodaBustingComplains>();
  // With the 0.05 s from Start the checks come at 88.85 s and 89.25 s, on either side of 89 s.
  RunFor(88.8);
  EXPECT_FALSE(hub->outOfTimeDialog->activeSelf());
  RunFor(0.4);
  EXPECT_TRUE(hub->outOfTimeDialog->activeSelf()) << "1:30 counts 30 + 59 s";

  Restart();
  // SetUp is called by hand to build the city and the bust bars again, so the second half has a
  // chase whose time has not run out.
  SetUp();
  Start<ZirodaBustingComplains>();
  auto* chase = Job("Chase")->GetComponent<ChaseMission>();
  pd::GameObject* target = chase->cars[0].get();
  auto* bust = target->GetComponent<BustMe>();
  ASSERT_TRUE(bust);
  // Half a fill step short of full, so one more step completes the bust and the test need not wait
  // for the whole bar to fill.
  bust->bustingProgress = 1.f - BustMe::kFillStep * 0.5f;
  bust->OnTriggerEnter(hub->player->AddComponent<pd::BoxCollider>());
  RunFrames(6);
  EXPECT_TRUE(chase->busted());
  EXPECT_TRUE(chase->endCutScene->activeSelf());
  EXPECT_EQ(chase->endCutScene->transform().position().x, target->transform().position().x) << "at the bust place";
  RunFor(4.8);
  EXPECT_FALSE(Passed()->activeSelf());
  RunFor(0.3);
  EXPECT_TRUE(Passed()->activeSelf());
  // The saved count is also what picks the next job: at 1 this giver starts its second one, as the
  // complaint test relies on.
  EXPECT_EQ(pd::PlayerRecord::GetInt("BustedDealerMission"), 1);
  EXPECT_FALSE(Job("Chase")->activeSelf());
}

TEST_F(PursuitJobTest, AComplaintHasNoCountdownAndEndsThroughItsGiver) {
  // One job already done makes the giver start its second, the complaint.
  pd::PlayerRecord::SetInt("BustedDealerMission", 1);
  Start<ZirodaBustingComplains>();
  auto* complaint = Job("Complaint")->GetComponent<ComplaintMission>();
  ASSERT_TRUE(complaint && complaint->isActiveAndEnabled());
  EXPECT_FALSE(hub->timer->activeSelf());
  // More than four times the 89 s after which a chase runs out.
  RunFor(400);
  EXPECT_FALSE(hub->outOfTimeDialog->activeSelf());
  Giver<ZirodaBustingComplains>()->UpdateMissionProgress();
  Giver<ZirodaBustingComplains>()->UpdateMissionProgress();  // a second settling changes nothing
  EXPECT_TRUE(complaint->endCutScene->activeSelf());
  RunFor(5.1);
  EXPECT_TRUE(Passed()->activeSelf());
  // One settling takes the count from 1 to 2. Were the second call counted as well, this would be
  // 3 and the total below 2.
  EXPECT_EQ(pd::PlayerRecord::GetInt("BustedDealerMission"), 2);
  EXPECT_EQ(pd::PlayerRecord::GetInt("TotalMissionDone"), 1);
}

TEST_F(PursuitJobTest, LevelSelection7PicksTheGiversSecondJobsParkingPoint) {
  pd::PlayerRecord::SetInt("lsModeSelection", 1);
  // The giver's own saved count is left unset, so the choice of the second job comes from the
  // level selection alone.
  pd::PlayerRecord::SetInt("level", 7);
  Start<MCarStollenDealer>();
  Giver<MCarStollenDealer>()->UpdateMissionProgress();
  auto* second = Job("Stolen1")->GetComponent<CSMission>();
  ASSERT_TRUE(second->t);
  EXPECT_EQ(second->t->transform().position().z, 200.f);
  EXPECT_FALSE(Job("Stolen0")->GetComponent<CSMission>()->t);
}

TEST_F(PursuitJobTest, TheCarDrivenInIsDeliveredAndEveryStolenCarAndPointGoesWithTheJob) {
  Start<MCarStollenDealer>();
  auto* job = Job("Stolen0")->GetComponent<CSMission>();
  std::vector<StolenCar*> cars = job->StolenCars();
  ASSERT_EQ(cars.size(), 2u);
  // The second car is used on purpose: a job that simply took the first in its list would pass
  // with the sedan.
  pd::GameObject* van = cars[1]->gameObject();
  Drive(van);
  // Nothing is reported to the job by hand; within these frames the van is found to be the car he
  // drives, loses its map marker and gets its parking point.
  RunFrames(2);
  EXPECT_TRUE(cars[1]->taken());
  EXPECT_FALSE(van->GetComponent<pd::MinimapMarker>());
  ASSERT_TRUE(job->t);
  job->SpawnParkPoint();  // taken again: another point
  pd::GameObject* first = engine().Find("ParkingPoint");
  ASSERT_TRUE(first);

  // On foot, or in a car that is not stolen, the bay does nothing.
  auto* bay = job->t->GetComponent<MParkingPoint>();
  auto* officerBox = hub->player->AddComponent<pd::BoxCollider>();
  Drive(car);
  bay->OnTriggerEnter(officerBox);
  EXPECT_FALSE(Passed()->activeSelf());
  Drive(van);
  bay->OnTriggerEnter(officerBox);
  EXPECT_TRUE(cars[1]->isDone) << "the car driven in";
  EXPECT_TRUE(Passed()->activeSelf());
  RunFrames(2);
  // The sedan is removed undelivered when the job ends, and a stolen car lost during a job fails
  // it, so the end of the job must not be taken for such a loss.
  EXPECT_FALSE(Failed()->activeSelf()) << "the other car's removal fails nothing";
  EXPECT_TRUE(job->StolenCars().empty());
  EXPECT_FALSE(engine().Find("ParkingPoint")) << "every point of the run is gone";
  EXPECT_FALSE(engine().Find("JobGuard"));
  EXPECT_TRUE(van->activeInHierarchy()) << "the car he sits in stays";
}

TEST_F(PursuitJobTest, AnUndeliveredStolenCarLostFailsTheJobWithTheDialogsOwnText) {
  Start<MCarStollenDealer>();
  auto* job = Job("Stolen0")->GetComponent<CSMission>();
  // One of the two cars is enough: the job fails although the van is still there.
  pd::Destroy(job->StolenCars()[0]->gameObject());
  RunFrames(2);
  EXPECT_TRUE(Failed()->activeSelf());
  EXPECT_EQ(failedText->text, MissionFailedDialog::kDefaultMessage);
  EXPECT_FALSE(Job("Stolen0")->activeSelf()) << "the failed event switches the job off";
}

TEST_F(PursuitJobTest, MissingEntriesOfTheParallelListsCountAsAbsent) {
  auto* job = Job("Stolen1")->GetComponent<CSMission>();
  job->cars.push_back("StolenVan");          // no spawn point for it
  job->doHaveGuards = true;
  job->guards = {"JobGuard", "JobGuard"};    // no points, no routes
  // The first car's place serves as the only guard point, so the first of the two guards has
  // somewhere to stand and the second does not.
  job->spawnPoints = {job->spawnPoint[0]};
  // A count of 1 makes the giver start Stolen1, the job whose lists were changed above.
  pd::PlayerRecord::SetInt("MCarStollenDealerMission", 1);
  Start<MCarStollenDealer>();
  EXPECT_EQ(job->StolenCars().size(), 1u);
  EXPECT_TRUE(engine().Find("JobGuard")) << "the guard with a point stands there without a route";
}

TEST_F(PursuitJobTest, AMissionVehicleFailsARunningJobButNotOneThatHasEnded) {
  Start<MCarStollenDealer>();
  pd::GameObject* vehicle = Make("TrainingCar");
  vehicle->AddComponent<TrainingVehicle>();
  RunFrames(1);
  MMissionPassed::MissionPassedEvent.Raise();  // the job ends (passed)
  vehicle->SetActive(false);
  EXPECT_FALSE(Failed()->activeSelf());

  vehicle->SetActive(true);
  // With the in-mission flag set again, the same switching off that did nothing above now brings
  // up the failed dialog.
  MGameManager::Instance().isInMission = true;
  vehicle->SetActive(false);
  EXPECT_TRUE(Failed()->activeSelf());
}


class GangsterTest : public HubTest {};

TEST_F(GangsterTest, AGangsterAtTheDoorGetsInAtOnceAndTheCarStarts2sLater) {
  BuildHub();
  pd::GameObject* getaway = Make("getaway");
  auto* wheels = getaway->AddComponent<pd::CarController>();
  wheels->SetEnabled(false);
  pd::GameObject* door = Make("door");
  // The figure is close enough to this point to count as having arrived, so it gets in without a
  // walk.
  door->transform().SetPosition({1.5f, 0, 0});
  pd::GameObject* start = Make("start");
  pd::GameObject* figure = Make("gangster");
  figure->SetActive(false);
  auto* g = figure->AddComponent<GangsterToCar>();
  g->doorPoint = pd::Ref<pd::GameObject>(door);
  g->car = pd::Ref<pd::GameObject>(getaway);
  g->carController = pd::Ref<pd::WheeledVehicle>(wheels);
  g->startingPoint = pd::Ref<pd::GameObject>(start);
  // Switched on only after its fields are filled, so that it already has its door, car and
  // starting point when it begins.
  figure->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(g->started);
  EXPECT_EQ(figure->transform().parent(), &getaway->transform());
  // The checks at about 1.9 s and 2.1 s bracket the 2 s between getting in and the car's start.
  RunFor(1.9);
  EXPECT_FALSE(wheels->enabled());
  RunFor(0.2);
  EXPECT_TRUE(wheels->enabled());
  figure->SetActive(false);
  EXPECT_FALSE(wheels->enabled()) << "switched off, the car stops";
}

}  // namespace
}  // namespace game::testing
