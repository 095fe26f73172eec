// The police station and the tutorial job, on the game's own scenes: the exit's hint and advert,
// the desk's get-up move, the tutorial's messages and its single completion, and the tutorial car
// whose loss fails only the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "scenes/GameRegistry.h"
#include "station/DestroyIndicator.h"
#include "station/MissionPoliceCar.h"
#include "station/PoliceMenuCut.h"
#include "station/PoliceStationExit.h"
#include "station/StarterMission.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class StationTest : public pd::testing::EngineTest {
 protected:
  StationTest() { InstallGame(engine()); }
  std::string Message() {
    MessageDialog* box = MessageDialog::Instance.get().get();
    return box ? box->ShownText() : std::string();
  }
  void Load(const char* scene) {
    engine().LoadScene(scene);
    RunFrames(1);
  }
  // The officer's own collider, as a trigger volume sees him.
  pd::Collider* Officer() { return engine().FindWithTag("Player")->GetComponent<pd::Collider>(); }
  // The city with the intro seen and the tutorial started (the car made, the job active).
  StarterMission* StartTutorial() {
    pd::PlayerRecord::SetInt("ZirodaIntro", 1);
    Load("MainPlay");
    RunFrames(2);
    pd::GameObject* job = engine().Find("firstMission");
    return job ? job->GetComponent<StarterMission>() : nullptr;
  }
};

TEST_F(StationTest, TheExitHintComesOnlyUntilTheOfficerHasLeftTheStationOnce) {
  for (bool leftBefore : {false, true}) {
    if (leftBefore) pd::PlayerRecord::SetInt("PoliceStation", 123);
    Load("PoliceStation");
    RunFor(1.9);
    EXPECT_EQ(Message(), "") << leftBefore;
    RunFor(0.3);
    EXPECT_EQ(Message(), leftBefore ? "" : "Exit From Police Station");
    RunFor(2.6);  // 4.8 s in: still up
    EXPECT_EQ(Message(), leftBefore ? "" : "Exit From Police Station");
    RunFor(0.8);
    EXPECT_EQ(Message(), "") << "shown for 3 s";
  }
}

TEST_F(StationTest, TheExitVolumeShowsTheButtonAndOneAdvertPerVisit) {
  engine().application().adsReady = true;
  for (int visit = 0; visit < 2; ++visit) {
    Load("PoliceStation");
    RunFrames(1);  // the station has started
    auto* exit = engine().Find("PoliceStationExit")->GetComponent<PoliceStationExit>();
    for (int entry = 0; entry < 2; ++entry) {
      exit->OnTriggerEnter(Officer());
      EXPECT_TRUE(Active("ExitButton"));
      EXPECT_EQ(exit->interstitialsThisVisit(), 1) << "visit " << visit << ", entry " << entry;
      exit->OnTriggerExit(Officer());
      EXPECT_FALSE(Active("ExitButton"));
    }
  }
}

// Leaving the station resets what a mission left behind and goes out into the city; the city's hub
// from before is gone by then, and its manager says so.
TEST_F(StationTest, SwitchSceneWritesTheRecordAndLeavesForTheCity) {
  pd::PlayerRecord::SetInt("IntroMission", 1);
  Load("MainPlay");
  ASSERT_NE(ZirodaController::manager.get().get(), nullptr);
  Load("PoliceStation");
  EXPECT_EQ(ZirodaController::manager.get().get(), nullptr) << "the hub went with its city";
  MGameManager::Instance().isInMission = true;
  MGameManager::Instance().MissionType = "IntroMission";
  pd::Time::SetTimeScale(0.f);
  engine().Find("PoliceStationExit")->GetComponent<PoliceStationExit>()->SwitchScene();
  EXPECT_EQ(pd::PlayerRecord::GetInt("PoliceStation"), 123);
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_FALSE(MGameManager::Instance().isInMission);
  EXPECT_EQ(MGameManager::Instance().MissionType, "");
  RunFor(1.5);
  EXPECT_EQ(engine().activeScene(), "MainPlay");
}

TEST_F(StationTest, GettingUpMovesTheOfficerOnlyWhenBothEndsOfTheMoveAreThere) {
  struct Case {
    const char* name;
    bool mover, target;
  };
  for (const Case& c :
       {Case{"both", true, true}, Case{"no firstObject", false, true}, Case{"no targetPosition", true, false}}) {
    Load("PoliceStation");
    auto* cut = engine().Find("PoliceMenuCut")->GetComponent<PoliceMenuCut>();
    pd::GameObject* officer = cut->officer.get();
    ASSERT_NE(officer, nullptr);
    RunFrames(1);
    auto* pose = officer->GetComponent<pd::Animator>();
    EXPECT_EQ(pose->currentState(), "Sit") << c.name << ": the animator the cut and the window read";
    pd::Vector3 seated = officer->transform().position();
    if (!c.mover) cut->firstObject = {};
    if (!c.target) cut->targetPosition = {};
    cut->OnPressedGetUp();
    EXPECT_FALSE(Active("stantUpButton")) << c.name;
    RunFrames(1);
    EXPECT_EQ(engine().Find("DeskChair")->GetComponent<pd::Animator>()->currentState(), "Rotate") << c.name;
    EXPECT_NE(pose->currentState(), "Sit") << c.name << ": up as the chair turns";
    RunFor(4);
    bool moved = pd::Vector3::SqrDistance(officer->transform().position(), seated) > 1.f;
    EXPECT_EQ(moved, c.mover && c.target) << c.name;
    EXPECT_EQ(Active("moveJoystick"), c.mover && c.target) << c.name;
    EXPECT_EQ(Active("DeskCamera"), !(c.mover && c.target)) << c.name;
    if (c.mover && c.target) {
      EXPECT_EQ(Message(), "Exit from Police Station");
      EXPECT_EQ(officer->transform().parent(), nullptr) << "off the chair, on his own feet";
      RunFor(3.5);  // the hint is shown for 5 s from the end of the move
      EXPECT_EQ(Message(), "");
    }
  }
}

TEST_F(StationTest, TheTutorialsMessagesAndIndicatorLeadFromTheCarToTheStation) {
  StarterMission* mission = StartTutorial();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(MGameManager::Instance().MissionType, "IntroMission");
  EXPECT_TRUE(MGameManager::Instance().isInMission);
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_TRUE(hub->lastIndicator());
  RunFor(0.8);
  EXPECT_EQ(Message(), "");
  RunFor(0.4);
  EXPECT_EQ(Message(), "Get In Police Car");
  RunFor(4.6);  // 5.8 s in
  EXPECT_EQ(Message(), "Get In Police Car");
  RunFor(0.8);
  EXPECT_EQ(Message(), "");

  auto* beside = engine().Find("DestroyIndicator")->GetComponent<DestroyIndicator>();
  beside->OnTriggerEnter(Officer());
  RunFrames(1);
  EXPECT_EQ(Message(), "Go To Police Station");
  EXPECT_TRUE(Active("enteranceParticle"));
  EXPECT_EQ(engine().Find("enteranceParticle")->transform().position().z,
            engine().Find("PoliceStationPoint")->transform().position().z);
  RunFor(4.8);
  EXPECT_EQ(Message(), "Go To Police Station");
  RunFor(0.6);
  EXPECT_EQ(Message(), "");
}

// However many times the end is reached, the job completes once: it raises "Mission" (no giver is
// active), the givers come out and the job is gone; the volume beside the car does nothing after.
TEST_F(StationTest, TheTutorialCompletesOnceAndThenLeavesTheIndicatorsAlone) {
  StarterMission* mission = StartTutorial();
  ASSERT_NE(mission, nullptr);
  const pd::Ref<StarterMission> missionRef(mission);  // taken while the job lives; read later, once it is gone
  pd::GameObject* besideObj = engine().Find("DestroyIndicator");
  mission->CompleteMission();
  mission->CompleteMission();
  auto* beside = besideObj->GetComponent<DestroyIndicator>();
  beside->OnTriggerEnter(Officer());  // the same frame: the job is still there, but over
  EXPECT_EQ(pd::PlayerRecord::GetInt("Mission"), 1);
  EXPECT_EQ(pd::PlayerRecord::GetInt("TotalMissionDone"), 1);
  EXPECT_EQ(pd::PlayerRecord::GetInt("IntroMission"), 1);
  RunFrames(2);
  EXPECT_TRUE(Active("dealer"));
  EXPECT_EQ(engine().Find("firstMission"), nullptr);
  EXPECT_NE(Message(), "Go To Police Station");
  // A later job's indicator survives the officer walking past the tutorial car's old place.
  ZirodaController* hub = ZirodaController::manager.get().get();
  hub->InitScreenIndicator(engine().Find("dealer"));
  pd::GameObject* later = hub->lastIndicator();
  ASSERT_NE(later, nullptr);
  pd::GameObject* stray = engine().CreateObject("StrayVolume");
  stray->AddComponent<DestroyIndicator>()->startMission = missionRef;  // gone now
  stray->GetComponent<DestroyIndicator>()->OnTriggerEnter(Officer());
  RunFrames(1);
  EXPECT_EQ(hub->lastIndicator(), later);
}

// Losing the tutorial's car fails the tutorial, and nothing else: not another job, not when no job
// runs, and not when the city scene itself goes down with the car in it.
TEST_F(StationTest, LosingTheTutorialCarFailsOnlyTheTutorial) {
  struct Case {
    const char* name;
    bool inMission;
    const char* type;
    bool failed;
  };
  for (const Case& c : {Case{"tutorial", true, "IntroMission", true}, Case{"another job", true, "Pursuit", false},
                        Case{"no job", false, "IntroMission", false}}) {
    ASSERT_NE(StartTutorial(), nullptr);
    MGameManager::Instance().isInMission = c.inMission;
    MGameManager::Instance().MissionType = c.type;
    engine().Find("TutorialPoliceCar")->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Active("missionFailedDialog"), c.failed) << c.name;
  }
  ASSERT_NE(StartTutorial(), nullptr);
  int failedBefore = 0;
  for (const std::string& line : engine().announcements()) failedBefore += line == "dialog missionFailedDialog";
  Load("PoliceStation");  // the tutorial still running
  int failedAfter = 0;
  for (const std::string& line : engine().announcements()) failedAfter += line == "dialog missionFailedDialog";
  EXPECT_EQ(failedAfter, failedBefore) << "the city going down is no loss";
}

}  // namespace
}  // namespace game::testing
