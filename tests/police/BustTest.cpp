/*
 * Tests the two ways a bust is made. BustMe fills its own bar in fixed steps while the officer is
 * in its trigger. The hub's arrest bar instead runs while the hub's flag is set, which the busting
 * component does by distance and speed, and on completion it goes to the published quest or, when
 * the police reported it, ends the officer's own hunt. ICarChaseQuest::inst is static, so a test
 * that sets it must clear it again.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "police/BustMe.h"
#include "police/Busted.h"
#include "police/ICarChaseQuest.h"
#include "police/MPoliceCar.h"
#include "police/MPoliceController.h"
#include "police/OfficerBusted.h"
#include "police/PoliceHuntRule.h"
#include "police/busting.h"
#include "scenes/police/BustBars.h"
#include "tests/core/HubFixture.h"

namespace game::testing {
namespace {

// Builds the hub before the bars and takes the officer from it. Tests call the trigger handlers
// directly with officerBox instead of moving colliders into each other.
class BustTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    BuildBustBars(engine());
    officer = hub->player.get();
    officerBox = officer->AddComponent<pd::BoxCollider>();
    RunFrames(1);
  }
  // A chase target with its bust; stepped only on frames that are a multiple of `n`.
  BustMe* Target(int n = 5) {
    pd::GameObject* car = Make("SpeedingCar");
    auto* bust = car->AddComponent<BustMe>();
    bust->n = n;
    RunFrames(1);
    return bust;
  }
  pd::GameObject* Panel(BustMe* b) { return b->bustingObj.get(); }
  // Frames until the next stepped one has run.
  void ToNextStep(int n = 5) {
    // Runs at least one frame, so a call made on a stepped frame goes on to the next one. n is a
    // divisor here and must not be 0.
    do RunFrames(1);
    while (pd::Time::frameCount() % static_cast<uint64_t>(n) != 0);
  }

  pd::GameObject* officer = nullptr;
  pd::BoxCollider* officerBox = nullptr;
};

TEST_F(BustTest, TheChaseBustFillsOnSteppedFramesKeepsItsFillAndDrainsWhenLeft) {
  BustMe* bust = Target();
  ASSERT_TRUE(Panel(bust));
  // The panel that is shown and hidden is the parent of the hub's bar image, found by the target
  // itself.
  EXPECT_EQ(Panel(bust), hub->bustingBar->gameObject()->transform().parent()->gameObject());
  bust->OnTriggerEnter(officerBox);
  EXPECT_TRUE(Panel(bust)->activeSelf());
  ToNextStep();
  EXPECT_FLOAT_EQ(bust->bustingProgress, BustMe::kFillStep);
  // Frames between the stepped ones change nothing.
  for (int i = 0; i < 4; ++i) {
    RunFrames(1);
    EXPECT_FLOAT_EQ(bust->bustingProgress, BustMe::kFillStep);
  }
  // Nine more steps after the first make ten. The sum is compared with a tolerance because
  // rounding adds up.
  for (int i = 1; i < 10; ++i) ToNextStep();
  float held = bust->bustingProgress;
  EXPECT_NEAR(held, 10 * BustMe::kFillStep, 1e-5);
  EXPECT_FLOAT_EQ(hub->bustingBar->fillAmount, held);

  // Out and back in: the fill resumes where it was.
  bust->OnTriggerExit(officerBox);
  ToNextStep();
  EXPECT_NEAR(bust->bustingProgress, held - BustMe::kDrainStep, 1e-5);
  bust->OnTriggerEnter(officerBox);
  ToNextStep();
  EXPECT_NEAR(bust->bustingProgress, held - BustMe::kDrainStep + BustMe::kFillStep, 1e-5);

  // Other tags are not the officer.
  pd::GameObject* walker = Make("walker");
  walker->tag = "Pedestrain";
  // The officer is taken out first, so isBusting could only be set by the walker.
  bust->OnTriggerExit(officerBox);
  bust->OnTriggerEnter(walker->AddComponent<pd::BoxCollider>());
  EXPECT_FALSE(bust->isBusting);
}

TEST_F(BustTest, AFullBarTakes31StepsAndBustsForGood) {
  BustMe* bust = Target();
  bust->OnTriggerEnter(officerBox);
  int steps = 0;
  // A completed bust disables its component, which ends the loop. The limit of 100 is there in
  // case it never does.
  while (bust->enabled() && steps < 100) {
    ToNextStep();
    ++steps;
  }
  EXPECT_EQ(steps, 31);
  EXPECT_FALSE(Panel(bust)->activeSelf());
  // A busted target cannot be busted again.
  bust->OnTriggerEnter(officerBox);
  EXPECT_FALSE(bust->isBusting);
}

TEST_F(BustTest, AFullDrainTakes200StepsAndTheBarHidesOnTheStepAfter) {
  BustMe* bust = Target();
  bust->OnTriggerEnter(officerBox);  // shows the bar
  bust->OnTriggerExit(officerBox);
  // Filled by hand once the officer is out, so only the drain is counted.
  bust->bustingProgress = 1.f;
  int steps = 0;
  while (bust->bustingProgress > 0.f && steps < 400) {
    ToNextStep();
    ++steps;
  }
  // Rounding over so many subtractions may move the end by one step.
  EXPECT_NEAR(steps, 200, 1);
  EXPECT_TRUE(Panel(bust)->activeSelf()) << "shown on the step it reaches 0";
  ToNextStep();
  EXPECT_FALSE(Panel(bust)->activeSelf());
}

TEST_F(BustTest, AZeroStepCountStepsEveryFrameInsteadOfDividingByZero) {
  BustMe* bust = Target(0);
  bust->OnTriggerEnter(officerBox);
  RunFrames(3);
  EXPECT_NEAR(bust->bustingProgress, 3 * BustMe::kFillStep, 1e-5);
}

// Counts how often the arrest bar reports a completed bust and hands out whichever suspect the
// test gives it.
class FakeQuest : public pd::Component, public ICarChaseQuest {
 public:
  pd::Ref<pd::GameObject> car;
  int busted = 0;
  pd::GameObject* SuspectCar() const override { return car.get(); }
  void bustercar() override { ++busted; }
};

TEST_F(BustTest, TheArrestBarCompletesOnlyAQuestWhoseSuspectIsThere) {
  auto* bar = hub->bustedObj->GetComponent<Busted>();
  ASSERT_TRUE(bar);
  // The bar gains this much a second, so it is full after about one second and the 1.2 seconds
  // below are enough.
  bar->bustedSpeed = 1.f;
  auto* quest = Make("quest")->AddComponent<FakeQuest>();
  pd::GameObject* suspect = Make("suspect");
  suspect->SetActive(false);
  quest->car = pd::Ref<pd::GameObject>(suspect);

  struct Case {
    bool published, suspectThere;
    int busted;
  };
  // The bar fills and hides in all three cases, but the quest is told only when it is published
  // and its suspect is active.
  for (Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
    quest->busted = 0;
    ICarChaseQuest::inst = pd::Ref<pd::Component>(c.published ? quest : nullptr);
    suspect->SetActive(c.suspectThere);
    hub->Busting(true);
    EXPECT_TRUE(hub->bustedObj->activeSelf());
    RunFor(1.2);
    EXPECT_FALSE(hub->bustedObj->activeSelf()) << "a full bar hides itself";
    EXPECT_EQ(quest->busted, c.busted);
  }
  // Left set, the static reference would carry this quest into later tests.
  ICarChaseQuest::inst = pd::Ref<pd::Component>();
}

TEST_F(BustTest, ASuspectTooFastOrTooFarClearsTheFlagAndOnFootNothingIsReported) {
  hub->isPlayerInCar = true;
  pd::GameObject* car = Make("suspectCar");
  auto* body = car->AddComponent<pd::Rigidbody>();
  body->useGravity = false;
  car->AddComponent<busting>();
  officer->transform().SetPosition({0, 0, 0});

  struct Case {
    float distance, speed;
    bool busting;
  };
  // The pairs sit on both sides of the limits: 19.9 m still counts and 20 m does not, a speed of
  // 20.9 still counts and 21 does not.
  for (Case c : {Case{10, 5, true}, Case{10, 21, false}, Case{19.9f, 20.9f, true}, Case{20, 0, false}}) {
    // Starts from the opposite value, so a flag that nobody touched fails the case.
    hub->isBusting = !c.busting;
    car->transform().SetPosition({c.distance, 0, 0});
    body->SetVelocity({0, 0, c.speed});
    RunFrames(1);
    EXPECT_EQ(hub->isBusting, c.busting) << c.distance << " m at " << c.speed;
    // Stops the car so that it does not drift on before the next case places it.
    body->SetVelocity({});
  }

  // Out of the car the flag keeps its value: the bar goes on filling and completes.
  car->transform().SetPosition({5, 0, 0});
  RunFrames(1);
  ASSERT_TRUE(hub->isBusting);
  hub->isPlayerInCar = false;
  hub->bustedObj->GetComponent<Busted>()->bustedSpeed = 1.f;
  // At 100 m the flag would be cleared if the officer were in his car. On foot it is left alone.
  car->transform().SetPosition({100, 0, 0});
  RunFor(0.5);
  EXPECT_TRUE(hub->isBusting);
  EXPECT_TRUE(hub->bustedObj->activeSelf());
  // With the half second above this makes 1.2 seconds, past the one second the bar needs.
  RunFor(0.7);
  EXPECT_FALSE(hub->bustedObj->activeSelf()) << "the bar completed";
}

// A full arrest bar that a police car reported is the officer's own arrest: it wins no chase of
// his, ends the hunt as busted (its car gone), shows BUSTED for its time and puts the car he sits
// in back beside the station.
TEST_F(BustTest, BustedByThePoliceWinsNoChaseEndsTheHuntAndTakesHimBackToTheStation) {
  hub->isPlayerInCar = true;
  auto* body = car->AddComponent<pd::Rigidbody>();
  body->useGravity = false;
  car->transform().SetPosition({0, 0.6f, 0});
  officer->transform().SetPosition({0, 0, 0});
  hub->bustedObj->GetComponent<Busted>()->bustedSpeed = 1.f;
  auto* quest = Make("quest")->AddComponent<FakeQuest>();
  // The quest is published and its suspect is there, which wins in the arrest bar test, so the 0
  // expected below comes from the police having reported the bust.
  quest->car = pd::Ref<pd::GameObject>(Make("suspect"));
  ICarChaseQuest::inst = pd::Ref<pd::Component>(quest);

  pd::GameObject* huntObj = Make("MPoliceController");
  // Kept inactive while the hunt and its rule are set up, since activating the object is what
  // starts the hunt.
  huntObj->SetActive(false);
  auto* hunt = huntObj->AddComponent<MPoliceController>();
  hunt->escapeDistance = {150};
  Make("PoliceHuntRule")->AddComponent<PoliceHuntRule>()->policeController = pd::Ref<pd::GameObject>(huntObj);
  pd::GameObject* station = Make("station");
  station->transform().SetPosition({500, 0, 300});
  pd::GameObject* notice = Make("bustedNotice");
  notice->SetActive(false);
  auto* outcome = Make("OfficerBusted")->AddComponent<OfficerBusted>();
  outcome->station = pd::Ref<pd::GameObject>(station);
  outcome->notice = pd::Ref<pd::GameObject>(notice);
  outcome->vehicleOffset = {-8, 0, 5};
  outcome->showSeconds = 3.f;

  huntObj->SetActive(true);
  pd::GameObject* police = Make("PoliceCar");
  police->transform().SetPosition({10, 0, 0});
  police->AddComponent<MPoliceCar>();
  // Entered into the hunt's list by hand, so that the hunt owns a car 10 m from the officer and
  // removes it at the end.
  hunt->activePoliceCars.emplace_back(police);
  // The plain pointer is of no use once the car is destroyed, while the reference then tests as
  // false.
  pd::Ref<pd::GameObject> policeRef(police);
  // Long enough to fill the bar in about one second, and short enough that the 3 second notice is
  // still up.
  RunFor(1.3);

  EXPECT_EQ(quest->busted, 0) << "the police's bust of him wins no chase";
  EXPECT_FALSE(huntObj->activeSelf());
  EXPECT_TRUE(hunt->busted());
  EXPECT_FALSE(policeRef) << "the hunt's car is gone";
  EXPECT_FALSE(hub->isBusting);
  EXPECT_TRUE(notice->activeSelf());
  // The station at (500, 0, 300) plus the offset (-8, 0, 5) gives x = 492 and z = 305, while y
  // stays at the car's own 0.6.
  EXPECT_EQ(car->transform().position(), (pd::Vector3{492, 0.6f, 305})) << "beside the station, at its ride height";
  RunFor(3.1);
  EXPECT_FALSE(notice->activeSelf());
  ICarChaseQuest::inst = pd::Ref<pd::Component>();
}

}  // namespace
}  // namespace game::testing
