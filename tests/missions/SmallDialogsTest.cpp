/*
 * Opens the small dialogs in the mission city and calls their button handlers directly, checking
 * the state they share with the rest of the game: time scale, audio volume, the dialog canvas and
 * the ad service. A dialog does its opening work when it is switched on, so Open needs no more
 * than SetActive. The derby dialog is different, as its giver shows and hides it from trigger
 * events.
 */
#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "missions/DerbyDealer.h"
#include "missions/LeaveJobDialog.h"
#include "missions/MAdDialog.h"
#include "missions/MPauseDialog.h"
#include "missions/RefillHealthDialog.h"
#include "platform/audio/Audio.h"
#include "platform/character/Health.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/AdManager.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

class SmallDialogsTest : public MissionTest {
 protected:
  void SetUp() override { BuildCity(); }
  template <class D>
  D* Open(const char* name) {
    pd::GameObject* d = engine().Find(name);
    dialogCanvas->SetActive(true);
    d->SetActive(true);
    return d->GetComponent<D>();
  }
};

TEST_F(SmallDialogsTest, PauseStopsPlayAsksForAnInterstitialAndResumesAtTheChosenVolume) {
  // A volume other than 0 or 1 shows that resuming restores the player's setting and not simply
  // full volume.
  MGameManager::Instance().volume = 0.6f;
  auto* pause = Open<MPauseDialog>("pauseDialog");
  EXPECT_EQ(pd::Time::timeScale(), 0.f);
  EXPECT_EQ(pd::AudioListener::volume.get(), 0.f);
  EXPECT_EQ(pd::AdManager::Instance.get()->Count("interstitial show"), 1);
  pause->ResumeGam();
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(pd::AudioListener::volume.get(), 0.6f);
  EXPECT_FALSE(dialogCanvas->activeSelf());
}

TEST_F(SmallDialogsTest, LeaveJobYesTellsTheJobAndNoPointsBackToTheObjective) {
  int left = 0;
  LeaveJobDialog::OnJobLeaveEvent.Subscribe(this, [&] { ++left; });
  auto* leave = Open<LeaveJobDialog>("leaveJobDialog");
  leave->No();
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(leave->gameObject()->activeSelf());
  // No has closed the dialog without raising the event, so it is shown again for Yes.
  leave->gameObject()->SetActive(true);
  leave->Yes();
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(leave->gameObject()->activeSelf());
}

TEST_F(SmallDialogsTest, RefillHealsForAnAdAndNoPlaysOn) {
  auto* health = hub->player->GetComponent<pd::Health>();
  // Health has to be below its maximum first, or the refill would have nothing to show.
  health->Damage(70.f);
  auto* refill = Open<RefillHealthDialog>("refillHealthDialog");
  EXPECT_EQ(pd::Time::timeScale(), 0.f);
  refill->WatchAd();
  RunFrames(3);
  EXPECT_FLOAT_EQ(health->value(), health->maxHealth);
  EXPECT_FALSE(refill->gameObject()->activeSelf());
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
  refill->gameObject()->SetActive(true);
  refill->NoButton();
  EXPECT_FALSE(refill->gameObject()->activeSelf());
  EXPECT_EQ(pd::Time::timeScale(), 1.f);
}

TEST_F(SmallDialogsTest, AdCountdownCountsFiveSecondsThenShowsLoadingWhenOnline) {
  struct Case {
    pd::NetworkReachability net;
    bool loading;
  };
  for (Case c : {Case{pd::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                 Case{pd::NetworkReachability::NotReachable, false}}) {
    // SetUp has already built a city; each case starts over so that nothing the case before left
    // active can satisfy its checks.
    Restart();
    BuildCity();
    engine().application().internetReachability = c.net;
    auto* ad = Open<MAdDialog>("adDialog");
    EXPECT_EQ(ad->adText->text, "AD SHOWING IN <color=red>5</color>");
    RunFor(1.05);
    EXPECT_EQ(ad->adText->text, "AD SHOWING IN <color=red>4</color>");
    // 1.05 + 4.0 = 5.05 s, just past the end of the count.
    RunFor(4.0);
    EXPECT_FALSE(ad->gameObject()->activeSelf());
    EXPECT_EQ(engine().Find("adsloading")->activeSelf(), c.loading);
  }
}

// Based on MissionTest because SmallDialogsTest builds the default city in SetUp, and this test
// needs a givers text of its own.
TEST_F(MissionTest, TheDerbyDialogShowsOnlyWhileThePlayerStandsInItsVolume) {
  BuildCity(R"({"version": 1, "givers": [{"class": "DerbyDealer", "position": [0, 0, 0]}]})");
  auto* derby = Giver<DerbyDealer>();
  ASSERT_TRUE(derby && derby->derbyStartDialog);
  pd::GameObject* walker = Make("walker");
  walker->tag = "Player";
  auto* feet = walker->AddComponent<pd::BoxCollider>();
  pd::GameObject* other = Make("car");
  auto* bumper = other->AddComponent<pd::BoxCollider>();
  // The trigger handlers are called directly, without moving anything. The car carries no Player
  // tag, so it must leave the dialog closed.
  derby->OnTriggerEnter(bumper);
  EXPECT_FALSE(derby->derbyStartDialog->activeSelf());
  derby->OnTriggerEnter(feet);
  EXPECT_TRUE(derby->derbyStartDialog->activeSelf());
  derby->OnTriggerExit(feet);
  EXPECT_FALSE(derby->derbyStartDialog->activeSelf());
  // Registered under the name the giver loads before the button is pressed; the change of scene is
  // checked 1.6 s later.
  engine().RegisterScene("G3Derby", [](pd::Engine& e) { e.CreateObject("arena"); });
  derby->StartButton();
  EXPECT_TRUE(dialogCanvas->activeSelf());
  RunFor(1.6);
  EXPECT_EQ(engine().activeScene(), "G3Derby");
}

}  // namespace
}  // namespace game::testing
