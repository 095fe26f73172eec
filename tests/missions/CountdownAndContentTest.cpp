/*
 * Tests the mission countdown, the trigger that ends the tutorial, and the reading of mission
 * givers from JSON. The countdown cases build the city, start the clock through the hub and read
 * the text on screen as game time passes. The trigger case calls the entry handler directly, and
 * the content cases need no engine, only a parser and the game's job kinds.
 */
#include <gtest/gtest.h>

#include "missions/MOutOfTimeDialog.h"
#include "missions/MTimer.h"
#include "missions/MissionCompleteTrigger.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/PlayerRecord.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

class CountdownTest : public MissionTest {
 protected:
  // The hub exists only after the city is built, and the helpers and tests below go through it.
  void SetUp() override { BuildCity(); }
  std::string Shown() { return engine().Find("mission_time_text")->GetComponent<pd::Text>()->text; }
  MTimer* Timer() { return hub->timer->GetComponent<MTimer>(); }
  // A dialog that is not in the scene counts as closed.
  bool outOfTimeDialogOpen() {
    pd::GameObject* d = engine().Find("outOfTimeDialog");
    return d && d->activeInHierarchy();
  }
};

// A full minute starts at 59 and rolls over on reaching 0, so it lasts 59 seconds, and three
// minutes end after 3 x 59 = 177.
TEST_F(CountdownTest, ThreeMinutesShowFiftyNineAtOnceTurnRedAtTenAndEndAt177) {
  hub->SetTime(3, 0);  // just after the whole second 0 of game time
  RunFrames(1);
  EXPECT_EQ(Shown(), "02:59");
  RunFor(59.0);
  EXPECT_EQ(Shown(), "01:59");
  RunFor(107.0);  // 166 s in
  // 166 - 2 x 59 = 48 seconds into the last minute, and 59 - 48 = 11. This is the last second
  // before the red, so the colour is checked on both sides of the change.
  EXPECT_EQ(Shown(), "00:11");
  EXPECT_NE(engine().Find("mission_time_text")->GetComponent<pd::Text>()->color, (pd::Color{1, 0, 0, 1}));
  RunFor(1.0);
  EXPECT_EQ(Shown(), "00:10");
  EXPECT_EQ(engine().Find("mission_time_text")->GetComponent<pd::Text>()->color, (pd::Color{1, 0, 0, 1}));
  EXPECT_TRUE(Timer()->beepAudioSource->isPlaying());
  // The two waits straddle the end: 176.5 seconds is still running and 177.1 is over.
  RunFor(9.5);  // 176.5 s
  EXPECT_FALSE(outOfTimeDialogOpen());
  RunFor(0.6);
  EXPECT_TRUE(outOfTimeDialogOpen());
  EXPECT_FALSE(Timer()->isTimeStart);
  EXPECT_FALSE(Timer()->beepAudioSource->isPlaying());
}

TEST_F(CountdownTest, AMinuteRollsOverEvenWhenItsLastSecondWasSkipped) {
  hub->SetTime(2, 5);
  RunFrames(1);
  EXPECT_EQ(Shown(), "02:05");
  // The countdown's object hidden for a while (it gets no frames), then shown again.
  hub->timer->SetActive(false);
  // Game time runs on while the object is hidden. On return the remainder is 5 - 8 = -3, so the
  // next minute begins at 59. The 3 seconds of overrun are not taken off it, or the text would be
  // 01:56.
  RunFor(8);
  hub->timer->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Shown(), "01:59") << "a remainder below zero rolls the minute over";
}

// Takes the engine and a name, so it works for a dialog in any fixture. A missing object counts as
// closed here too.
bool OpenDialog(pd::Engine& e, const char* name) {
  pd::GameObject* go = e.Find(name);
  return go && go->activeInHierarchy();
}

TEST_F(CountdownTest, MoreTimeAfterTheRedSecondsStaysRed) {
  // Twelve seconds pass through the red range and run out before the 12.5 are over.
  hub->SetTime(0, 12);
  RunFor(12.5);
  ASSERT_TRUE(OpenDialog(engine(), "outOfTimeDialog"));
  engine().Find("outOfTimeDialog")->GetComponent<MOutOfTimeDialog>()->GetMoreTime();
  RunFrames(3);
  // The extra time starts like a fresh three minutes. The colour is not put back, although the
  // count is far above ten.
  EXPECT_EQ(Shown(), "02:59");
  EXPECT_EQ(engine().Find("mission_time_text")->GetComponent<pd::Text>()->color, (pd::Color{1, 0, 0, 1}));
}

TEST_F(MissionTest, TheTutorialEndTriggerCountsTheFirstEntryOnly) {
  // This test uses the plain fixture, which leaves building the city to the test.
  BuildCity();
  pd::GameObject* triggerObj = Make("MissionCompleteTrigger");
  auto* trigger = triggerObj->AddComponent<MissionCompleteTrigger>();
  pd::GameObject* cut = Make("introEndCutScene");
  cut->SetActive(false);
  trigger->introEndCutScene = pd::Ref<pd::GameObject>(cut);
  pd::GameObject* car = Make("TutorialPoliceCar");
  car->tag = "PolicePlayer";
  auto* carBox = car->AddComponent<pd::BoxCollider>();
  trigger->OnTriggerEnter(carBox);
  EXPECT_TRUE(trigger->hasEntered());
  EXPECT_TRUE(cut->activeSelf());
  RunFor(3.1);
  EXPECT_FALSE(car->activeSelf());
  // Shown again on purpose: if the second entry started the sequence anew, the car would be hidden
  // again about three seconds later.
  car->SetActive(true);
  trigger->OnTriggerEnter(carBox);  // the car again, before the end
  RunFor(15.1);
  EXPECT_EQ(pd::PlayerRecord::GetInt("IntroMission"), 1);
  EXPECT_EQ(pd::PlayerRecord::GetInt("TotalMissionDone"), 1) << "one completion";
  EXPECT_TRUE(car->activeSelf()) << "the second entry started nothing";
  // A third entry, now after the completion, must not count either.
  trigger->OnTriggerEnter(carBox);
  RunFor(20);
  EXPECT_EQ(pd::PlayerRecord::GetInt("TotalMissionDone"), 1);
}

TEST(MissionContentTest, BadEntriesAreNamed) {
  const char* job = R"("name": "J", "statements": ["s"], "objective": "O", "start": [0,0,0], "marker": [1,0,0])";
  // Wraps one valid job and appends the extra fields to it, so that these are the only thing
  // wrong. The extra text must begin with a comma, because the job's fields end without one.
  auto giver = [&](const std::string& extra) {
    return std::string(R"({"version": 1, "givers": [{"class": "MOfficersDealer", "position": [0,0,0], "jobs": [{)") + job +
           extra + "}]}]}";
  };
  // Pairs a text with its whole error message: the file name, the path to the entry, then the
  // problem. The known kinds are asked from the game, so the expected text follows when a kind is
  // added.
  std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"version": 2, "givers": []})", "f: version: must be 1"},
      {R"({"version": 1, "givers": [{"class": "Nobody", "position": [0,0,0]}]})", "f: givers[0]: class \"Nobody\" is not a giver"},
      {R"({"version": 1, "givers": [{"class": "DerbyDealer"}]})", "f: givers[0]: position is missing"},
      {giver(R"(, "minutes": 60)"), "f: givers[0].jobs[0]: minutes must be 0 to 59"},
      {giver(R"(, "minutes": 0, "seconds": 0)"), "f: givers[0].jobs[0]: the time limit must not be zero"},
      {giver(R"(, "cameraPath": [[0,0,0]])"), "f: givers[0].jobs[0]: cameraPath must list at least two points"},
      {giver(R"(, "kind": "parade")"), "f: givers[0].jobs[0]: kind \"parade\" is not a job kind (known: " + Game().jobKinds().Names() + ")"},
      {giver(R"(, "kind": 3)"), "f: givers[0].jobs[0]: kind must be a text"},
      {R"({"version": 1, "givers": [{"class": "MOfficersDealer", "position": [0,0,0], "jobs": [{"name": "J", "statements": ["s"], "objective": "O", "start": [0,0,0]}]}]})",
       "f: givers[0].jobs[0].marker: is missing"},
      {R"({"version": 1, "givers": [{"class": "MOfficersDealer", "position": [0,0,0], "jobs": [{"name": "J", "statements": [], "objective": "O", "start": [0,0,0], "marker": [0,0,0]}]}]})",
       "f: givers[0].jobs[0]: statements must be a list of at least one text"},
  };
  for (const auto& [text, expected] : cases) {
    // Fresh for each case, so an error or a giver cannot carry over. A refused file must leave no
    // givers behind, not a partly filled list.
    MissionContent out;
    std::string error;
    EXPECT_FALSE(MissionContent::Parse(nlohmann::json::parse(text), "f", Game().jobKinds(), out, error)) << text;
    EXPECT_EQ(error, expected);
    EXPECT_TRUE(out.givers.empty());
  }
}

TEST(MissionContentTest, TheCitysGiversLoad) {
  std::string error;
  const MissionContent* city = MissionContent::Default(Game().jobKinds(), &error);
  ASSERT_TRUE(city) << error;
  for (const char* cls : {"MOfficersDealer", "CheckPointDealer", "MCarStollenDealer", "ZirodaBustingComplains",
                          "MCarStuntsDealer", "VIPGuardingDealer", "ZeroDealer", "DockDealer", "DerbyDealer"}) {
    EXPECT_TRUE(city->Find(cls)) << cls;
  }
  for (const GiverContent& g : city->givers) {
    // These two may come without jobs; the other givers must offer at least one.
    if (g.className == "DockDealer" || g.className == "DerbyDealer") continue;
    EXPECT_FALSE(g.jobs.empty()) << g.className;
  }
}

}  // namespace
}  // namespace game::testing
