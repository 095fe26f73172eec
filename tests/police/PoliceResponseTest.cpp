// The police response: the hunt's cars, one more each 5 s up to the stars and counted from 0 in
// each hunt; the escape circle, centred again on an officer who stays inside, and the end of the
// hunt taking away its cars and the crews who got out; the stars; a police car's crew getting out
// for an officer on foot near it; the rule that starts a hunt; the siren button and the chosen car.
#include <gtest/gtest.h>

#include "core/RecordKeys.h"
#include "platform/character/Health.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/MPoliceCar.h"
#include "police/MPoliceController.h"
#include "police/MPoliceMan.h"
#include "police/PoliceCarSpawner.h"
#include "police/PoliceHuntRule.h"
#include "police/StreetGrid.h"
#include "police/siranfun.h"
#include "tests/core/HubFixture.h"

namespace game::testing {
namespace {

class PoliceResponseTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    officer = hub->player.get();
    officer->transform().SetPosition({0, 0, 0});
    engine().RegisterPrefab("TestPoliceCar", [](pd::Engine& e) {
      pd::GameObject* car = e.CreateObject("TestPoliceCar");
      pd::GameObject* man = e.CreateObject("crew", car);
      man->AddComponent<MPoliceMan>()->SetEnabled(false);
      man->SetActive(false);
      return car;
    });
    huntObj = Make("MPoliceController");
    huntObj->SetActive(false);
    hunt = huntObj->AddComponent<MPoliceController>();
    hunt->policeCars = {"TestPoliceCar"};
    hunt->escapeDistance = {150, 200, 250, 300, 350};
    // Spawn points: one too near the officer (30 m), one out of his sight (100 m), one too far.
    for (float z : {30.f, 100.f, 250.f}) hunt->spawnPoints.push_back({{0, 0, z}, pd::Quaternion::identity()});
    for (int i = 0; i < 5; ++i) {
      pd::Image* star = Make("star")->AddComponent<pd::Image>();
      star->color = pd::Color::white();
      hunt->stars.emplace_back(star);
    }
    circle = Make("PoliceEscapeArea");
    circle->SetActive(false);
    hunt->policeEscapeArea = pd::Ref<pd::GameObject>(circle);
    RunFrames(1);
  }
  void StartHunt(int stars) {
    huntObj->SetActive(true);
    hunt->UpdateStars(stars);
  }
  int Cars() const { return hunt->liveCars(); }

  pd::GameObject* officer = nullptr;
  pd::GameObject* huntObj = nullptr;
  pd::GameObject* circle = nullptr;
  MPoliceController* hunt = nullptr;
};

TEST_F(PoliceResponseTest, TwoStarsSendTwoCarsFiveSecondsApartFromOutOfSightAndEachHuntCountsFromZero) {
  for (int round = 0; round < 2; ++round) {
    StartHunt(2);
    EXPECT_EQ(hub->policeCarCount, 0) << "round " << round;
    RunFor(4.9);
    EXPECT_EQ(Cars(), 0);
    RunFor(0.2);
    ASSERT_EQ(Cars(), 1);
    EXPECT_EQ(hunt->activePoliceCars[0]->transform().position().z, 100.f) << "not the point 30 m from him";
    RunFor(4.8);
    EXPECT_EQ(Cars(), 1);
    RunFor(0.2);
    EXPECT_EQ(Cars(), 2);
    RunFor(10.f);
    EXPECT_EQ(Cars(), 2) << "no third car for two stars";
    EXPECT_EQ(hub->policeCarCount, 2);
    // A car taken away frees its place: the next run sends another.
    engine().Destroy(hunt->activePoliceCars[0].get());
    RunFor(5.f);
    EXPECT_EQ(Cars(), 2);
    huntObj->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(hub->policeCarCount, 0);
  }
}

TEST_F(PoliceResponseTest, TheCircleIsCentredAgainAfterSixtyFiveSecondsInsideAndLeavingItEndsTheHuntWithCarsAndCrews) {
  StartHunt(1);
  RunFor(10.1);
  ASSERT_EQ(Cars(), 2 - 1);
  // The crew member gets out of his car.
  pd::GameObject* car = hunt->activePoliceCars[0].get();
  pd::GameObject* man = car->transform().GetChild(0)->gameObject();
  man->GetComponent<MPoliceMan>()->PoliceDriver({3, 0, 3});
  hunt->AddCrew(man);
  ASSERT_EQ(man->transform().parent(), nullptr);

  pd::GameObject* point = hunt->activePoint.get();
  ASSERT_TRUE(point);
  EXPECT_EQ(point->name, "Active Police Point");
  // He wanders 120 m off, still inside the 150 m circle.
  officer->transform().SetPosition({120, 0, 0});
  RunFor(60.0 - 10.1 - 0.05);  // just before the 60 s check
  RunFor(0.1);
  EXPECT_EQ(point->transform().position().x, 0.f) << "60 s does not exceed the escape time";
  RunFor(5.f);
  EXPECT_EQ(point->transform().position().x, 120.f) << "centred on him at the 65 s check";
  EXPECT_EQ(circle->transform().position().x, 120.f);
  // 200 m from the old centre is only 80 m from the new one: still hunted.
  officer->transform().SetPosition({200, 0, 0});
  RunFor(5.f);
  EXPECT_TRUE(huntObj->activeSelf());
  officer->transform().SetPosition({300, 0, 0});
  RunFor(5.f);
  EXPECT_FALSE(huntObj->activeSelf()) << "180 m out of a 150 m circle";
  EXPECT_FALSE(circle->activeSelf());
  EXPECT_TRUE(hunt->activePoliceCars.empty());
  RunFrames(1);
  EXPECT_EQ(engine().Find("TestPoliceCar"), nullptr);
  EXPECT_EQ(engine().Find("crew"), nullptr) << "the crew out of his car is taken away too";
  for (auto& s : hunt->stars) EXPECT_EQ(s->color, pd::Color::white());
}

TEST_F(PoliceResponseTest, StarsLightBlueScaleTheCircleAndAreClampedWithTheIconsAboveReset) {
  huntObj->SetActive(true);
  const pd::Color blue{0, 0, 1, 1};
  struct Case {
    int asked, level;
  };
  for (const Case c : {Case{4, 4}, Case{2, 2}, Case{9, 5}, Case{0, 1}, Case{-3, 1}}) {
    hunt->UpdateStars(c.asked);
    EXPECT_EQ(hunt->activeStar, c.level) << c.asked;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(hunt->stars[static_cast<size_t>(i)]->color, i < c.level ? blue : pd::Color::white())
          << c.asked << " icon " << i;
    const float d = 2.f * hunt->escapeDistance[static_cast<size_t>(c.level - 1)];
    EXPECT_EQ(circle->transform().localScale(), (pd::Vector3{d, d, d})) << c.asked;
    EXPECT_TRUE(circle->activeSelf());
  }
  // Fewer icons than levels: the icons bound the level.
  hunt->stars.resize(3);
  hunt->UpdateStars(5);
  EXPECT_EQ(hunt->activeStar, 3);
}

// A police car on its own, with a seated crew member and a door to step out of.
class PoliceCarTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    officer = hub->player.get();
    officer->transform().SetPosition({0, 0, 0});
  }
  MPoliceCar* Car(float distance) {
    pd::GameObject* go = Make("PoliceCar");
    go->transform().SetPosition({distance, 0, 0});
    pd::GameObject* door = Make("door", go);
    door->transform().SetLocalPosition({-2, 0, 0});
    pd::GameObject* crew = Make("crew", go);
    crew->AddComponent<pd::Health>();
    auto* man = crew->AddComponent<MPoliceMan>();
    man->SetEnabled(false);
    crew->SetActive(false);
    auto* police = go->AddComponent<MPoliceCar>();
    police->spawnPoint = pd::Ref<pd::GameObject>(door);
    police->driver = pd::Ref<MPoliceMan>(man);
    return police;
  }
  pd::GameObject* officer = nullptr;
};

TEST_F(PoliceCarTest, AnOfficerOnFootAtFortyMetresGetsTheCrewOutAtSixtyTheCarDrivesOn) {
  hub->isPlayerInCar = true;
  MPoliceCar* near = Car(40.f);
  MPoliceCar* far = Car(-60.f);
  MPoliceMan* crew = near->driver.get();
  RunFor(1.0);
  ASSERT_TRUE(near->isActivated);
  ASSERT_TRUE(far->isActivated);
  EXPECT_EQ(near->gameObject()->layer, 16);

  hub->isPlayerInCar = false;  // he steps out
  RunFor(0.3);
  EXPECT_FALSE(near->isActivated) << "on foot 40 m away: the car stops";
  EXPECT_TRUE(far->isActivated) << "60 m away: it keeps driving";
  RunFor(1.0);
  EXPECT_TRUE(crew->gameObject()->activeSelf());
  EXPECT_TRUE(crew->enabled());
  EXPECT_EQ(crew->transform()->parent(), nullptr) << "out of the car";
  EXPECT_FALSE(near->driver) << "the seat is empty";
  RunFor(1.0);
  EXPECT_EQ(crew->transform()->position(), (pd::Vector3{38, 0, 0})) << "at the car's door";
  RunFor(1.0);
  EXPECT_EQ(near->gameObject()->layer, 10);
  EXPECT_FALSE(near->enabled());
  EXPECT_TRUE(far->isActivated);
  EXPECT_TRUE(far->driver) << "the far car's crew stays seated";
}

TEST_F(PoliceCarTest, ABustIsReportedBelowThirtyWithinTwentyAndOnlyTheReportingCarEndsIt) {
  hub->isPlayerInCar = true;
  auto* body = car->AddComponent<pd::Rigidbody>();
  MPoliceCar* near = Car(15.f);
  MPoliceCar* far = Car(-80.f);
  RunFor(1.0);
  ASSERT_EQ(near->playerRigidbody.get(), body);
  struct Step {
    float speed;
    bool busting;
  };
  for (const Step st : {Step{10.f, true}, Step{35.f, false}, Step{29.f, true}}) {
    body->SetVelocity({st.speed, 0, 0});
    RunFrames(1);
    EXPECT_EQ(hub->isBusting, st.busting) << st.speed << " m/s; the far car must not clear it";
  }
  EXPECT_EQ(MPoliceCar::reportingCars(), 1);
  near->transform()->SetPosition({25, 0, 0});
  RunFrames(1);
  EXPECT_FALSE(hub->isBusting) << "he got away from the car that reported it";
  EXPECT_EQ(MPoliceCar::reportingCars(), 0);
  (void)far;
}

TEST_F(PoliceCarTest, TheRuleCountsPassersByTheOfficerKillsOneStarForTwoUpToFive) {
  pd::GameObject* huntObj = Make("MPoliceController");
  huntObj->SetActive(false);
  auto* hunt = huntObj->AddComponent<MPoliceController>();
  hunt->escapeDistance = {150, 200, 250, 300, 350};
  auto* rule = Make("PoliceHuntRule")->AddComponent<PoliceHuntRule>();
  rule->policeController = pd::Ref<pd::GameObject>(huntObj);
  struct Case {
    int kills, stars;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{10, 5}, Case{40, 5}})
    EXPECT_EQ(rule->StarsFor(c.kills), c.stars) << c.kills;

  auto victim = [&](const char* tag) {
    pd::GameObject* v = Make("walker");
    v->tag = tag;
    return v->AddComponent<pd::Health>();
  };
  victim("Pedestrain")->Damage(200, {}, {}, officer);
  pd::GameObject* gangster = Make("gangster");
  victim("FemalePedestrain")->Damage(200, {}, {}, gangster);  // not his doing
  victim("Enemy")->Damage(200, {}, {}, officer);              // not a passer-by
  RunFrames(1);
  EXPECT_EQ(hub->normalPeopleKilled, 1);
  EXPECT_FALSE(huntObj->activeSelf());
  EXPECT_NEAR(hub->goodCopValue(), 1.f - rule->copKill, 1e-5);
  victim("FemalePedestrain")->Damage(200, {}, {}, officer);
  RunFrames(1);
  EXPECT_TRUE(huntObj->activeSelf()) << "two kills: a hunt of one star";
  EXPECT_EQ(hunt->activeStar, 1);
  hub->StartTimer();  // a passer-by run over counts through the hub's one call
  hub->StartTimer();
  RunFrames(1);
  EXPECT_EQ(hunt->activeStar, 2);
  huntObj->SetActive(false);  // escaped: the count starts again
  RunFrames(1);
  EXPECT_EQ(hub->normalPeopleKilled, 0);
  hub->StartTimer();
  RunFrames(1);
  EXPECT_FALSE(huntObj->activeSelf());
}

TEST_F(PoliceCarTest, TheSirenButtonsFirstPressSwitchesItOffAndTheChosenCarFallsBackToTheFirst) {
  auto* button = Make("siranButton")->AddComponent<siranfun>();
  pd::GameObject* siren = Make("siren");
  pd::GameObject* highlight = Make("selecter");
  button->siran = pd::Ref<pd::GameObject>(siren);
  button->selecter = pd::Ref<pd::GameObject>(highlight);
  RunFrames(1);
  for (bool on : {false, true, false}) {
    button->off();
    EXPECT_EQ(siren->activeSelf(), on);
    EXPECT_EQ(highlight->activeSelf(), on);
  }

  struct Case {
    int saved;
    int placed;
  };
  for (const Case c : {Case{1, 1}, Case{7, 0}, Case{-2, 0}}) {
    pd::PlayerRecord::SetInt(keys::PolicePlayerCar, c.saved);
    pd::GameObject* at = Make("carSpawnPoint");
    at->transform().SetPosition({5, 0, 9});
    auto* spawner = Make("PoliceCarSpawner")->AddComponent<PoliceCarSpawner>();
    spawner->spawnPoint = pd::Ref<pd::GameObject>(at);
    pd::GameObject* cars[2] = {Make("policeCar0"), Make("policeCar1")};
    for (pd::GameObject* c2 : cars) {
      c2->SetActive(false);
      spawner->policeCars.emplace_back(c2);
    }
    RunFrames(1);
    EXPECT_EQ(spawner->placed(), cars[c.placed]) << "saved " << c.saved;
    EXPECT_TRUE(cars[c.placed]->activeSelf());
    EXPECT_FALSE(cars[1 - c.placed]->activeSelf());
    EXPECT_EQ(cars[c.placed]->transform().position(), (pd::Vector3{5, 0, 9}));
  }
}

// A hunt car coming up behind a car standing in its lane pulls out to the left and gets past it.
TEST_F(PoliceCarTest, AHuntCarHeldBehindACarInItsLanePassesIt) {
  for (int i = -1; i <= 1; ++i) {
    pd::GameObject* g = Make("ground");
    g->transform().SetPosition({0, -0.5f, 200.f * static_cast<float>(i)});
    g->AddComponent<pd::BoxCollider>(pd::Vector3(200, 1, 200));
  }
  officer->transform().SetPosition({0, 0, 160});
  pd::GameObject* blocker = pd::BuildCar(engine(), {.name = "waiting", .position = {0, 0, 25}});
  blocker->GetComponent<pd::Rigidbody>()->isKinematic = true;  // held where it stands, as at a red light
  pd::GameObject* go = pd::BuildCar(engine(), {.name = "HuntPoliceCar"}, /*police=*/true);
  auto* wheels = go->GetComponent<pd::WheeledVehicle>();
  auto* ai = go->AddComponent<pd::CarAIController>();
  ai->maxSpeed = 20.f;
  ai->SetEnabled(false);
  auto* police = go->AddComponent<MPoliceCar>();
  police->aiController = pd::Ref<pd::CarAIController>(ai);
  police->carController = pd::Ref<pd::WheeledVehicle>(wheels);
  RunFor(1.0);
  ASSERT_TRUE(police->isActivated);
  RunFor(15.0);
  const pd::Vector3 at = go->transform().position(), waiting = blocker->transform().position();
  EXPECT_GT(at.z, waiting.z + 5.f) << "past the waiting car, not stuck behind it";
  EXPECT_TRUE(ai->avoidObstacles) << "back to its usual care once past";
}

TEST(StreetGrid, TheWayKeepsToTheStreetsTurningAtTheirCrossings) {
  StreetGrid g;
  g.streets = {{{0, -500}, {0, 500}}, {{100, -500}, {100, 500}}, {{-500, 0}, {500, 0}}, {{-500, 200}, {500, 200}}};
  std::vector<pd::Vector3> way;
  struct Case {
    pd::Vector3 from, to;
    std::vector<pd::Vector3> want;
    pd::Vector3 heading;
  };
  const Case cases[] = {
      {{2, 0, 50}, {-3, 0, 150}, {{0, 0, 150}}},                            // the same street
      {{2, 0, 50}, {60, 0, 198}, {{0, 0, 200}, {60, 0, 200}}},              // one turn
      {{2, 0, 50}, {98, 0, 120}, {{0, 0, 0}, {100, 0, 0}, {100, 0, 120}}},  // over a crossing street
      // Driving south in its lane through a crossing, nearer the crossing street's centre than its
      // own: the way goes on along its own street, not from a corner it is already passing.
      {{4, 0, 197}, {60, 0, 2}, {{0, 0, 0}, {60, 0, 0}}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    g.Route(c.from, c.to, way, c.heading);
    ASSERT_EQ(way.size(), c.want.size());
    for (size_t i = 0; i < way.size(); ++i) EXPECT_LT((way[i] - c.want[i]).magnitude(), 1e-3f) << i;
  }
}

}  // namespace
}  // namespace game::testing
