// The radio calls and call quests on the hub rig: the first call of a fresh record
// after two car cycles and every twenty after, the countdown's first frame, the offers after a
// timeout and a decline, the waves counted to the win and its heal, the goat activated alone, and
// the faults this half mends (one quest, wrap-around, the intro in state 0, short spawn points).
#include <gtest/gtest.h>

#include "calls/GameLevelCallHandler.h"
#include "calls/GameLevelCallManager.h"
#include "calls/PoliceRadio.h"
#include "calls/ShootingLevelHandler.h"
#include "calls/SpawnEnemyLevelDeath.h"
#include "calls/TargetTrigger.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "platform/character/Health.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/MinimapMarker.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/WaypointGroup.h"
#include "scenes/calls/CallsContent.h"
#include "scenes/calls/CallsScenePart.h"
#include "tests/core/HubFixture.h"
#include "vehicles/MPlayerCarSpawner.h"

namespace game::testing {
namespace {

constexpr const char* kTestGunman = "TestGunman";

// Amount and number of points are separate so that a test can make them differ. Points stand 2
// apart along x and 6 ahead in z: four around 100, 0, 100 have x 100, 102, 104 and 106, all at z
// 106.
CallsContent::Wave Wave(std::vector<std::string> enemies, int amount, int points, pd::Vector3 around) {
  CallsContent::Wave w;
  w.enemies = std::move(enemies);
  w.amount = amount;
  for (int i = 0; i < points; ++i) w.spawnPoints.push_back({around + pd::Vector3{2.f * static_cast<float>(i), 0, 6}, 180});
  return w;
}

// The text is built from `q.name`, since the parameter has been moved from by then. Tests look for
// it in the dialog: quest "A" reads "Killing A".
CallsContent::Quest MakeQuest(std::string name, pd::Vector3 at, std::vector<CallsContent::Wave> waves) {
  CallsContent::Quest q;
  q.name = std::move(name);
  q.text = "Killing " + q.name;
  q.gotoLocation = at;
  q.waves = std::move(waves);
  return q;
}

// Sets up the hub, a test enemy and an officer. A test then fills a CallsContent and hands it to
// Build; `manager`, `list` and `dialog` are null until that call.
class CallsTest : public HubTest {
 protected:
  void SetUp() override {
    // The game manager is one object for the whole process, so its values are put back to defaults
    // here, or a mission left running by one test would show in the next.
    MGameManager::Instance() = MGameManager{};
    BuildHub();
    // The gunman has health and a tag but no behaviour added here, so a wave lasts until the test
    // itself kills it.
    engine().RegisterPrefab(kTestGunman, [](pd::Engine& e) {
      pd::GameObject* g = e.CreateObject(kTestGunman);
      g->tag = "Enemy";
      g->AddComponent<pd::Health>();
      return g;
    });
    engine().RegisterPrefab(CallsContent::kGoatTemplate, BuildGoat);
    {
      pd::Engine::BuildScope scope(engine());
      officer = Make("officer");
      health = officer->AddComponent<pd::Health>();
      // Leaves room for the healing test: 300 less 200 is 100, and the 100 won back gives 200,
      // still under the maximum.
      health->maxHealth = 300.f;
    }
    hub->player = pd::Ref<pd::GameObject>(officer);
    // He starts away from the quests at 100, 0, 100, about 566 off, so they do not count as
    // reached until a test moves him.
    officer->transform().SetPosition(kFar);
    RunFrames(1);
  }

  // Called once the content is complete. A test that names objects in its content, such as story
  // missions, makes them beforehand.
  void Build(const CallsContent& c) {
    BuildCalls(engine(), c);
    manager = engine().FindObjectOfType<GameLevelCallManager>(true);
    list = engine().FindObjectOfType<GameLevelCallHandler>(true);
    dialog = engine().Find("QuestDialogDetail");
    RunFrames(1);
  }
  pd::GameObject* QuestObj(int i) const { return list->Quest[static_cast<size_t>(i)].get(); }
  ShootingLevelHandler* Handler(int i) const { return QuestObj(i)->GetComponent<ShootingLevelHandler>(); }
  // Accepts the quest the dialog offers, as the player's accept button does.
  void Accept() {
    // Opens the offer directly instead of waiting the 30 s for it, then takes the accept path.
    manager->ShowQuestDialog();
    manager->YesButtonPressed();
  }
  // Every spawned enemy of the quest's current wave, killed and taken away as a fighter's death does.
  void KillWave(ShootingLevelHandler* q) {
    // Slots whose enemy is already gone are skipped. The damage of 1000 is meant to exceed any
    // health used here, and one frame passes before the caller looks at the quest.
    for (auto& r : q->MyEnimies)
      if (pd::GameObject* g = r.get()) {
        g->GetComponent<pd::Health>()->Damage(1000.f);
        pd::Destroy(g);
      }
    RunFrames(1);
  }

  const pd::Vector3 kFar{500, 0, 500};
  pd::GameObject* officer = nullptr;
  pd::Health* health = nullptr;
  GameLevelCallManager* manager = nullptr;
  GameLevelCallHandler* list = nullptr;
  pd::GameObject* dialog = nullptr;
};

TEST_F(CallsTest, AFreshRecordRingsAfterTwoCarCyclesThenHidesAfterThirteenSecondsAndRingsEveryTwentyCycles) {
  // Without the key the record counts as fresh; the spawner is expected to write it back and
  // shorten the first wait to two cycles.
  pd::PlayerRecord::DeleteKey(keys::FirstPoliceCall);
  CallsContent c;
  c.radioClips = {pd::MakeClip("radio_a", 2.f), pd::MakeClip("radio_b", 3.f)};
  Build(c);
  pd::GameObject* radio = hub->zirodaPolice_Radio.get();
  {
    pd::Engine::BuildScope scope(engine());
    // Cars cycle every 2 s, so the steps of 3.8 s and 0.4 s further down fall on either side of
    // the second cycle at 4 s.
    Make("spawner")->AddComponent<MPlayerCarSpawner>();
  }
  RunFrames(1);
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::FirstPoliceCall), keys::FirstPoliceCallValue);
  MGameManager& gm = MGameManager::Instance();
  EXPECT_EQ(gm.maxRadioWait, 2);
  RunFor(3.8);
  EXPECT_FALSE(radio->activeSelf()) << "one cycle so far";
  RunFor(0.4);
  ASSERT_TRUE(radio->activeSelf()) << "the second cycle, at 4 s";
  EXPECT_TRUE(gm.isInCall);
  EXPECT_EQ(gm.maxRadioWait, 20);
  auto* source = radio->GetComponent<pd::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  pd::GameObject* accept = engine().Find("RadioAcceptButton");
  // From here the steps add up to about 16.9 s and then 17.3 s, on either side of 17 s, which is
  // 13 s after the ring.
  RunFor(0.15);
  EXPECT_GT(accept->transform().localScale().x, 1.f) << "the accept button pulses";
  RunFor(12.5);
  EXPECT_TRUE(radio->activeSelf());
  RunFor(0.4);
  EXPECT_FALSE(radio->activeSelf()) << "hidden 13 s after it rang";
  EXPECT_FALSE(gm.isInCall);
  EXPECT_EQ(gm.radioTimer, 0);
  EXPECT_FLOAT_EQ(accept->transform().localScale().x, 1.f);
  EXPECT_FALSE(source->isPlaying());
  // Hidden at 17 s: the cycles at 18, 20, ... count again; the twentieth (at 56 s) rings.
  RunFor(56.0 - 17.4 - 0.2);
  EXPECT_FALSE(radio->activeSelf());
  EXPECT_EQ(gm.radioTimer, 19);
  RunFor(0.4);
  EXPECT_TRUE(radio->activeSelf()) << "twenty cycles after the last call";
}

// With four missions a record of 5 gives 5 modulo 4, index 1. The missions are made inactive
// before Build, and accepting must wake that one alone and end the call.
TEST_F(CallsTest, AcceptingTheRadioStartsTheStoryMissionAtMNumRoundTheList) {
  CallsContent c;
  {
    pd::Engine::BuildScope scope(engine());
    for (const char* name : {"Story0", "Story1", "Story2", "Story3"}) Make(name)->SetActive(false);
  }
  c.storyMissions = {"Story0", "Story1", "Story2", "Story3"};
  Build(c);
  ASSERT_EQ(hub->kestrune2Missions.size(), 4u);
  pd::PlayerRecord::SetInt(keys::M_Num, 5);  // past the list: the second again
  // Rings the radio at once, so this test needs no spawner and no car cycles.
  hub->ActivePoliceRadio();
  RunFrames(1);
  engine().Find("RadioAcceptButton")->GetComponent<pd::Button>()->Click();
  RunFrames(1);
  EXPECT_TRUE(hub->kestrune2Missions[1]->activeSelf());
  EXPECT_FALSE(hub->kestrune2Missions[0]->activeSelf());
  EXPECT_FALSE(hub->zirodaPolice_Radio->activeSelf());
  EXPECT_FALSE(MGameManager::Instance().isInCall);
}

// An offer comes after 30 s, stays for 10 s and, if ignored, returns 30 s later with the same
// quest. Each step stops just short of such a moment and then passes it.
TEST_F(CallsTest, TheCountdownShowsNineOnItsFirstFrameAndATimeoutSchedulesOneNewOffer) {
  CallsContent c;
  c.quests = {MakeQuest("A", kFar, {Wave({kTestGunman}, 1, 1, kFar)}), MakeQuest("B", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  RunFor(29.8);
  EXPECT_FALSE(dialog->activeSelf()) << "an offer waits 30 s";
  while (!dialog->activeSelf()) RunFrames(1);
  EXPECT_EQ(manager->index, 0);
  RunFrames(1);
  EXPECT_EQ(engine().Find("DetailDialogCounterText")->GetComponent<pd::Text>()->text, "[ 9 ]");
  EXPECT_EQ(engine().Find("DetailOfQuestText")->GetComponent<pd::Text>()->text, "Killing A");
  RunFor(9.8);
  EXPECT_TRUE(dialog->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(dialog->activeSelf()) << "out of time";
  // The new offer is already pending when the old one closes. Once it has opened nothing may be
  // pending, or a second offer would follow.
  EXPECT_TRUE(manager->IsInvoking("ShowQuestDialog"));
  RunFor(29.8);
  EXPECT_FALSE(dialog->activeSelf());
  RunFor(0.4);
  EXPECT_TRUE(dialog->activeSelf()) << "the same quest again, 30 s later";
  EXPECT_EQ(manager->index, 0);
  EXPECT_FALSE(manager->IsInvoking("ShowQuestDialog")) << "one new offer, not two";
}

// No quest is accepted, so `previousIndex` stays 0 and the draw has to avoid it. That leaves index
// 1 each time.
TEST_F(CallsTest, WithTwoQuestsADeclineAlwaysOffersTheOtherNinetySecondsLaterAndWithOneTheSameAgain) {
  CallsContent c;
  c.quests = {MakeQuest("A", kFar, {Wave({kTestGunman}, 1, 1, kFar)}), MakeQuest("B", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  // Repeated because the next quest is drawn: were both equally likely, 25 draws would hide a
  // wrong one about once in 33 million. No frame runs inside the loop, so the 90 s start for all
  // declines at the same moment.
  for (int i = 0; i < 25; ++i) {
    manager->ShowQuestDialog();
    engine().Find("QuestNoButton")->GetComponent<pd::Button>()->Click();
    EXPECT_EQ(manager->index, 1) << "draw " << i;
    EXPECT_EQ(list->previousIndex, 0);
  }
  EXPECT_FALSE(dialog->activeSelf());
  RunFor(89.8);
  EXPECT_FALSE(dialog->activeSelf());
  RunFor(0.4);
  EXPECT_TRUE(dialog->activeSelf()) << "90 s after the decline";
  EXPECT_EQ(engine().Find("DetailOfQuestText")->GetComponent<pd::Text>()->text, "Killing B");

  // A list of one quest: the draw offers it again rather than looping for ever.
  list->Quest.resize(1);
  list->LoadNext();
  EXPECT_EQ(manager->index, 0);
}

// Plays a whole quest: accept, arrive, three waves, win. `stateHandler` is 0 on the way, 1 while a
// wave is fought and 2 between waves.
TEST_F(CallsTest, ThreeWavesOfFourNeedTwelveDeathsAndTheWinHealsTheOfficerByAHundred) {
  CallsContent c;
  const pd::Vector3 at{100, 0, 100};
  c.quests = {MakeQuest("Fight", at, {Wave({kTestGunman}, 4, 4, at), Wave({kTestGunman}, 4, 4, at), Wave({kTestGunman}, 4, 4, at)}),
              MakeQuest("Next", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  pd::PlayerRecord::SetInt(keys::coins, 1000);
  Accept();
  ShootingLevelHandler* q = Handler(0);
  ASSERT_TRUE(QuestObj(0)->activeSelf());
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::quest), 0);
  EXPECT_EQ(MGameManager::Instance().reward, 1500);
  EXPECT_TRUE(q->GotoLocation->activeSelf());
  // 30 from the goal and so within the 50 that count as arrival. The 3.5 s after it give the quest
  // time to notice.
  officer->transform().SetPosition(at + pd::Vector3{30, 0, 0});
  health->Damage(200.f);
  RunFor(3.5);
  EXPECT_EQ(q->stateHandler, 1) << "arrived: within 50";
  EXPECT_FALSE(q->GotoLocation->activeSelf());
  int deaths = 0;
  for (int wave = 0; wave < 3; ++wave) {
    while (q->spawning() || q->MyEnimies.empty() || !q->MyEnimies.back()) RunFrames(1);
    ASSERT_EQ(q->TotalEnemyCounter, 4) << "wave " << wave;
    EXPECT_EQ(q->CurrentWave, wave);
    for (auto& r : q->MyEnimies) EXPECT_TRUE(r->activeSelf());
    KillWave(q);
    deaths += 4;
    // After the third wave there is none to wait for, so the check for the next wave is left out
    // and the win is looked at below.
    if (wave < 2) {
      EXPECT_EQ(q->stateHandler, 2);
      RunFor(1.6);
      EXPECT_EQ(q->stateHandler, 1) << "the next wave comes";
      EXPECT_FALSE(engine().Find("LevelComplete")->activeSelf());
    }
  }
  EXPECT_EQ(deaths, 12);
  // Still 300 less 200: the last death alone does not heal. That comes with the win, within the
  // following 1.6 s.
  EXPECT_FLOAT_EQ(health->value(), 100.f);
  RunFor(1.6);
  EXPECT_FALSE(QuestObj(0)->activeSelf()) << "won and reset";
  EXPECT_FLOAT_EQ(health->value(), 200.f) << "healed by 100";
  EXPECT_TRUE(engine().Find("LevelComplete")->activeSelf());
  // The 1000 coins set at the start plus the reward of 1500.
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::coins), 2500);
  EXPECT_EQ(list->previousIndex, 1);
  EXPECT_EQ(manager->index, 1) << "the next quest of the list is offered";
  EXPECT_FALSE(MGameManager::Instance().isInMission);
}

// Starting at index 1 of two and winning moves `previousIndex` to 2, one past the list. LoadQuest
// must turn that into 0 before it is used as an index. The win is called directly, since the fight
// is not the point here.
TEST_F(CallsTest, AfterTheLastQuestIsWonTheOffersStartAgainAtTheFirst) {
  CallsContent c;
  c.quests = {MakeQuest("A", kFar, {Wave({kTestGunman}, 1, 1, kFar)}), MakeQuest("B", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  list->StartQuestIndex(1);
  list->ActivateWinscreen();
  EXPECT_EQ(list->previousIndex, 2);
  list->LoadQuest();
  EXPECT_EQ(list->previousIndex, 0);
  EXPECT_EQ(manager->index, 0);
}

// The intro ends after 15 s. The quest is played twice, once with the officer there before that
// moment and once with him still far off.
TEST_F(CallsTest, TheIntroHidesTheEnemiesOnlyWhileTheOfficerIsOnHisWay) {
  CallsContent c;
  const pd::Vector3 at{100, 0, 100};
  c.quests = {MakeQuest("Early", at, {Wave({kTestGunman}, 2, 2, at)}), MakeQuest("Late", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  Accept();
  ShootingLevelHandler* q = Handler(0);
  officer->transform().SetPosition(at);
  RunFor(5.0);
  ASSERT_EQ(q->stateHandler, 1);
  // 5 s and 11 s make 16 s, just past the intro, and the quest is already in state 1.
  RunFor(11.0);
  for (auto& r : q->MyEnimies) EXPECT_TRUE(r->activeSelf()) << "arrived before the intro ended: they stay";
  EXPECT_TRUE(engine().Find("questObjectivesPanel")->activeSelf());
  // Puts the quest back so that the same handler can be started again for the second half.
  q->ResetLevel();
  RunFrames(1);

  // Far away: after 15 s the wave waits hidden, and comes out when he arrives.
  officer->transform().SetPosition({-400, 0, -400});
  list->StartQuestIndex(0);
  RunFor(16.0);
  ASSERT_EQ(q->stateHandler, 0);
  ASSERT_EQ(q->MyEnimies.size(), 2u);
  for (auto& r : q->MyEnimies) EXPECT_FALSE(r->activeSelf());
  EXPECT_EQ(q->TotalEnemyCounter, 2) << "hidden is not dead";
  officer->transform().SetPosition(at);
  RunFor(1.6);
  for (auto& r : q->MyEnimies) EXPECT_TRUE(r->activeSelf());
}

// Four enemies are asked for but there are two points. The counter must be 2 as well: at 4, the
// two deaths could never bring the wave to its end.
TEST_F(CallsTest, AWaveWithFewerSpawnPointsThanEnemiesHasOnePerPoint) {
  CallsContent c;
  const pd::Vector3 at{100, 0, 100};
  c.quests = {MakeQuest("Short", at, {Wave({kTestGunman}, 4, 2, at)}), MakeQuest("Other", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  Accept();
  ShootingLevelHandler* q = Handler(0);
  officer->transform().SetPosition(at);
  RunFor(3.5);
  EXPECT_EQ(q->TotalEnemyCounter, 2);
  ASSERT_EQ(q->MyEnimies.size(), 2u);
  KillWave(q);
  RunFor(1.6);
  EXPECT_FALSE(QuestObj(0)->activeSelf()) << "two deaths won it";
}

// A quest with a patrol route has it as its first child: its gang members walk it while it runs,
// and a gang member who comes into play after the quest keeps to his own.
TEST_F(CallsTest, AQuestsGangMembersWalkItsPatrolRouteWhileItRuns) {
  constexpr const char* kPatroller = "TestPatroller";
  engine().RegisterPrefab(kPatroller, [](pd::Engine& e) {
    pd::GameObject* g = e.CreateObject(kPatroller);
    // Unlike the plain gunman this one has the enemy AI, which is what holds the route and the
    // current waypoint.
    g->AddComponent<pd::Health>();
    g->AddComponent<MTargetEnemeyAI>();
    return g;
  });
  CallsContent c;
  const pd::Vector3 at{100, 0, 100};
  CallsContent::Quest patrolled = MakeQuest("Patrolled", at, {Wave({kPatroller}, 2, 2, at)});
  patrolled.patrol = {{100, 0, 130}, {130, 0, 130}};
  c.quests = {patrolled, MakeQuest("Other", kFar, {Wave({kTestGunman}, 1, 1, kFar)})};
  Build(c);
  Accept();
  ShootingLevelHandler* q = Handler(0);
  officer->transform().SetPosition(at);
  RunFor(3.5);
  ASSERT_EQ(q->MyEnimies.size(), 2u);
  // The route is looked up as child 0, so a quest that puts another child before it would break
  // this lookup.
  auto* route = QuestObj(0)->transform().GetChild(0)->gameObject()->GetComponent<WaypointGroup>();
  ASSERT_NE(route, nullptr);
  for (auto& r : q->MyEnimies) {
    auto* ai = r->GetComponent<MTargetEnemeyAI>();
    EXPECT_EQ(ai->waypointGroup.get(), route);
    EXPECT_EQ(ai->curWayPoint.get(), route->At(0));
  }
  KillWave(q);
  RunFor(1.6);
  ASSERT_FALSE(QuestObj(0)->activeSelf()) << "won";
  // Made after the win, when no quest runs, so a route found on it would be one left behind by the
  // finished quest.
  auto* after = engine().Instantiate(kPatroller)->GetComponent<MTargetEnemeyAI>();
  EXPECT_FALSE(after->waypointGroup) << "no quest runs: no quest route";
}

// The goat's wave holds two entries, but arrival wakes the first alone. It is free to move until
// it enters the pen, where its body turns kinematic and the pen is switched off.
TEST_F(CallsTest, TheGoatIsActivatedAloneAtArrivalAndItsPenStopsIt) {
  CallsContent c;
  const pd::Vector3 at{100, 0, 100};
  CallsContent::Quest goat = MakeQuest("Goat", at, {Wave({CallsContent::kGoatTemplate}, 2, 2, at)});
  goat.hasPen = true;
  // The pen lies 20 behind the goal, at 100, 0, 80, so the goat is not already inside it on
  // arrival.
  goat.pen = at + pd::Vector3{0, 0, -20};
  c.quests = {MakeQuest("A", kFar, {Wave({kTestGunman}, 1, 1, kFar)}), goat};
  Build(c);
  list->StartQuestIndex(1);
  ShootingLevelHandler* q = Handler(1);
  // Runs past the 15 s intro with the officer still far away, so both entries are hidden before he
  // arrives.
  RunFor(16.0);
  ASSERT_EQ(q->MyEnimies.size(), 2u);
  pd::GameObject* first = q->MyEnimies[0].get();
  ASSERT_EQ(first->name, "GoatAi(Clone)");
  for (auto& r : q->MyEnimies) EXPECT_FALSE(r->activeSelf());
  officer->transform().SetPosition(at);
  RunFor(1.6);
  ASSERT_EQ(q->stateHandler, 1);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(q->MyEnimies[1]->activeSelf()) << "the goat alone";
  EXPECT_FALSE(first->GetComponent<pd::Rigidbody>()->isKinematic);
  EXPECT_TRUE(first->GetComponent<pd::MinimapMarker>()->enabled());
  // Herded into the pen: it stops, the pen closes.
  pd::GameObject* pen = engine().Find("goatPen");
  ASSERT_TRUE(pen->activeSelf());
  // Set down directly in the pen instead of being driven there; the three frames after it let the
  // pen notice.
  first->transform().SetPosition(goat.pen + pd::Vector3{0, 0.1f, 0});
  RunFrames(3);
  EXPECT_TRUE(first->GetComponent<pd::Rigidbody>()->isKinematic);
  EXPECT_FALSE(pen->activeSelf());
}

}  // namespace
}  // namespace game::testing
