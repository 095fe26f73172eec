/*
 * Drives the main menu scene through its named objects, from the first screen through officer,
 * weapon and spawn map to the car, and compares what is shown with what the player record holds.
 * The To... helpers build on one another, so a test about the car screen first passes through all
 * the screens before it. Record keys that shape a screen are set before the menu is opened and
 * read back after the taps. The menu changes over frames, so many taps are followed by some run
 * time before anything is checked.
 */
#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "menus/MenuController.h"
#include "menus/MenuFocus.h"
#include "menus/WeaponSelection.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

// The menu scene as the game builds it, with the opening cut-scene already seen.
class MenuTest : public pd::testing::EngineTest {
 protected:
  // The game must be installed before Open, which loads the menu scene by name.
  MenuTest() { InstallGame(engine()); }
  void Open() {
    pd::PlayerRecord::SetInt(keys::IntroSim, keys::IntroSimValue);
    engine().LoadScene("MainMenu");
    RunFrames(3);
  }
  // The ASSERT lines leave only this function, not the test that called it. After a failed tap the
  // test goes on, so the first failure in the output is the one to read. Checking the whole
  // hierarchy catches a button that is itself on but sits in a hidden panel.
  void Tap(const std::string& name) {
    pd::GameObject* go = engine().Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->activeInHierarchy()) << name;
    ASSERT_TRUE(go->GetComponent<pd::Button>()->Click()) << name;
  }
  // The name must belong to an object in the loaded scene that carries a Text, since the lookup is
  // used directly.
  std::string Text(const std::string& name) { return engine().Find(name)->GetComponent<pd::Text>()->text; }
  // Taps and lets the black blend cover and uncover the change.
  void Go(const std::string& button) {
    Tap(button);
    RunFor(1.0);
  }
  // A rewarded ad watched to its end (its completion arrives a frame after it closes).
  void WatchAd(const std::string& button) {
    Tap(button);
    RunFrames(3);
  }
  // Counts exact matches of the name, adding 1 for a match and 0 otherwise, so a test can tell an
  // event sent once from one sent twice.
  int Events(const std::string& name) {
    int n = 0;
    for (const std::string& e : pd::AnalyticsHub::Instance.get()->names()) n += e == name;
    return n;
  }
  void ToCharacters() {
    Open();
    Go("PlayButton");
    ASSERT_TRUE(Active("characterSelection"));
  }
  void ToWeapons() {
    ToCharacters();
    Go("selectCharacterButton");
    ASSERT_TRUE(Active("weaponSelection"));
  }
  // Picks the first spawn point on the way, since the car screen comes after the map.
  void ToCars() {
    ToWeapons();
    Go("selectWeaponButton");
    ASSERT_TRUE(Active("spawnPointSelection"));
    Go("SpawnPoint1");
    ASSERT_TRUE(Active("carSelection"));
  }
};

// The detective (content: 3 ads, no rank) locked at first, unlocked by the third completed ad.
TEST_F(MenuTest, ACharacterUnlocksAfterItsThirdAdAndSaysSo) {
  ToCharacters();
  // Three steps on from index 0 reach index 3, the number that LastSelected holds once he is
  // chosen.
  for (int i = 0; i < 3; ++i) {
    Tap("CharacterNextButton");
    RunFor(0.3);
  }
  EXPECT_EQ(Text("characterTitle"), "DETECTIVE");
  EXPECT_TRUE(Active("watchAdButton"));
  EXPECT_FALSE(Active("selectCharacterButton"));
  EXPECT_EQ(Text("remainingAdsTxt"), "REMAINING ADS : 3");
  EXPECT_EQ(Text("characterUnlockerRank"), "") << "no rank title: no lock text";
  WatchAd("watchAdButton");
  WatchAd("watchAdButton");
  EXPECT_EQ(Text("remainingAdsTxt"), "REMAINING ADS : 1");
  EXPECT_FALSE(Active("selectCharacterButton"));
  // Two of the three ads leave 3 - 2 = 1 to watch. The event must still be absent here, so that it
  // marks the unlock and not the ads before it.
  EXPECT_EQ(Events("PoliceOfficerDetective_Unlocked"), 0);
  WatchAd("watchAdButton");
  EXPECT_TRUE(Active("selectCharacterButton"));
  EXPECT_FALSE(Active("watchAdButton"));
  EXPECT_EQ(Events("PoliceOfficerDetective_Unlocked"), 1);
  // The key with the officer's own name has counted down to 0 with the third ad.
  EXPECT_EQ(pd::PlayerRecord::GetInt("PoliceOfficerDetective"), 0);
  EXPECT_TRUE(MenuController::Instance.get()->watchedRewarded);

  // Chosen: stored, and the city will make him.
  Go("selectCharacterButton");
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::LastSelected), 3);
  EXPECT_EQ(MGameManager::Instance().playerName, "PoliceOfficerDetective");
  EXPECT_TRUE(Active("weaponSelection"));
}

TEST_F(MenuTest, ACharacterWithARankShowsItsLockTextAndUnlocksAtThatRank) {
  // Written before the menu opens, so the rank is already reached when the officers are first
  // shown.
  pd::PlayerRecord::SetInt(keys::ActiveRank, 1);
  ToCharacters();
  Tap("CharacterNextButton");
  RunFor(0.3);
  EXPECT_EQ(Text("characterTitle"), "TRAFFIC OFFICER");
  // The lock text still names the rank although it has been reached. The stored mark and the
  // select button are what tell that he is unlocked.
  EXPECT_EQ(Text("characterUnlockerRank"), "UNLOCK AT RANK [<color=yellow>Probationary Officer</color>]");
  EXPECT_EQ(pd::PlayerRecord::GetInt("PoliceOfficerTrafficRank"), keys::unlockedByRank) << "rank 1 reached";
  EXPECT_TRUE(Active("selectCharacterButton"));
}

TEST_F(MenuTest, TheFirstWeaponIsSelectableAndTheShopTextsAreShown) {
  ToWeapons();
  EXPECT_EQ(engine().FindObjectOfType<WeaponSelection>()->shownWeapon(), 0);
  EXPECT_TRUE(Active("selectButton")) << "the first weapon has no rank key and unlocks at rank 0";
  EXPECT_FALSE(Active("lockedPanel"));
  EXPECT_TRUE(Active("Pistol"));

  Tap("WeaponButton2");
  RunFor(0.5);
  EXPECT_FALSE(Active("Pistol"));
  EXPECT_TRUE(Active("Rifle"));
  EXPECT_TRUE(Active("lockedPanel"));
  // The locked rifle offers three ways in at once: its price, its ads and a rank.
  EXPECT_EQ(Text("priceText"), "PRICE : $2500");
  EXPECT_EQ(Text("remainVideoAdCountText"), "WATCH 3 ADs TO UNLOCK");
  EXPECT_EQ(Text("weaponRankText"), "UNLOCK AT RANK [<color=yellow>Sergeant</color>]");
}

// Buying: the exact price leaves 0 coins; fewer coins open the coin offer and buy nothing.
TEST_F(MenuTest, BuyingAWeaponSpendsExactlyItsPriceOrOpensTheCoinOffer) {
  struct Case {
    int coins;
    bool bought;
  };
  // The price is 2500, so 2499 is one coin short and 2500 is exact. The pair would catch a
  // comparison that asks for more coins than the price.
  for (Case c : {Case{2499, false}, Case{2500, true}}) {
    SCOPED_TRACE(c.coins);
    // Both cases share one record, so coins and owned marks must not pass from one to the next.
    // The wipe also drops the cut-scene key, which Open writes again.
    pd::PlayerRecord::DeleteAll();
    pd::PlayerRecord::SetInt(keys::coins, c.coins);
    ToWeapons();
    Tap("WeaponButton2");
    RunFor(0.5);
    Tap("buyWeaponButton");
    EXPECT_EQ(pd::PlayerRecord::GetInt(keys::coins), c.bought ? 0 : c.coins);
    EXPECT_EQ(Active("rewardPanel"), !c.bought);
    // The key must not exist at all after a refused purchase, not merely hold 0.
    EXPECT_EQ(pd::PlayerRecord::HasKey("RifleUnlocked"), c.bought);
    EXPECT_EQ(Active("selectButton"), c.bought);
    if (c.bought) {
      EXPECT_EQ(Text("playerEarning"), "$0");
    }
  }
}

// The baton (2 ads): unlocked by the second ad, owned from then on (buying is no longer offered).
// A doubled handler or a key already at 0 must not leave it locked below zero.
TEST_F(MenuTest, AWeaponUnlocksAtZeroAdsOrBelow) {
  ToWeapons();
  Tap("WeaponButton1");
  RunFor(0.5);
  WatchAd("weaponWatchAdButton");
  EXPECT_TRUE(Active("lockedPanel"));
  // The count goes 2, 1, 0 over the two ads, and the panel stays locked at 1.
  EXPECT_EQ(Text("remainVideoAdCountText"), "WATCH 1 ADs TO UNLOCK");
  WatchAd("weaponWatchAdButton");
  EXPECT_FALSE(Active("lockedPanel"));
  EXPECT_TRUE(Active("selectButton"));
  EXPECT_EQ(pd::PlayerRecord::GetInt("BatonUnlocked"), 1);
  EXPECT_EQ(Events("Select_Weapon"), 1);

  // A record whose counter is already at 0 without the owned mark unlocks on the next ad.
  pd::PlayerRecord::DeleteKey("RifleUnlocked");
  // Set before the rifle is picked, so the next ad takes the count from 0 to -1. An unlock that
  // waited for exactly 0 would miss this and leave the rifle locked.
  pd::PlayerRecord::SetInt("RifleAd", 0);
  Tap("WeaponButton2");
  RunFor(0.5);
  WatchAd("weaponWatchAdButton");
  EXPECT_EQ(pd::PlayerRecord::GetInt("RifleAd"), -1);
  EXPECT_EQ(pd::PlayerRecord::GetInt("RifleUnlocked"), 1);
  EXPECT_TRUE(Active("selectButton"));
}

TEST_F(MenuTest, SavedChoicesOutsideTheListsFallBackToTheFirst) {
  // One value below the list and one beyond it. The officer's index is also corrected in the
  // record, while for the weapon only the shown index is checked.
  for (int bad : {-1, 99}) {
    SCOPED_TRACE(bad);
    pd::PlayerRecord::SetInt(keys::LastSelected, bad);
    pd::PlayerRecord::SetInt(keys::SelectedWeapon, bad);
    ToWeapons();
    EXPECT_EQ(pd::PlayerRecord::GetInt(keys::LastSelected), 0);
    EXPECT_EQ(engine().FindObjectOfType<WeaponSelection>()->shownWeapon(), 0);
  }
}

TEST_F(MenuTest, TheSpawnPointIsStoredOnlyAfterTheIntroMission) {
  for (bool introDone : {false, true}) {
    SCOPED_TRACE(introDone);
    // Without the wipe, the second round could find keys left by the first, and HasKey would prove
    // nothing.
    pd::PlayerRecord::DeleteAll();
    if (introDone) pd::PlayerRecord::SetInt(keys::IntroMission, keys::IntroMissionValue);
    ToWeapons();
    Go("selectWeaponButton");
    Go("SpawnPoint3");
    EXPECT_EQ(pd::PlayerRecord::HasKey(keys::SpawnPoint), introDone);
    if (introDone) {
      EXPECT_EQ(pd::PlayerRecord::GetInt(keys::SpawnPoint), 3);
    }
    // The choice leads on to the cars in both cases, even when nothing was stored.
    EXPECT_TRUE(Active("carSelection"));
  }
}

TEST_F(MenuTest, BackFromTheCarScreenReturnsToTheSpawnMapAndACarUnlocksByAds) {
  ToCars();
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::PolicePlayerCar), 0);
  Tap("CarNextButton");
  // Stepping to a car stores its index at once, while its ads are still unwatched.
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::PolicePlayerCar), 1) << "the shown car is the chosen one";
  EXPECT_EQ(Text("remainingAdsTxtCar"), "REMAINING ADS : 2");
  WatchAd("watchAdButtonCar");
  WatchAd("watchAdButtonCar");
  EXPECT_TRUE(Active("selectCarButton"));
  EXPECT_EQ(Events("InterceptorCar_Unlocked"), 1);

  Go("CarBackButton");
  EXPECT_TRUE(Active("spawnPointSelection"));
  EXPECT_TRUE(Active("largeMap"));
  EXPECT_FALSE(Active("carSelection"));
  // Back on the map, the main camera must stay off, as the map has a camera of its own.
  EXPECT_FALSE(Active("MainCamera"));
}

TEST_F(MenuTest, TheSpawnIconsSitOverTheirPointsOnTheMap) {
  ToWeapons();
  Go("selectWeaponButton");
  auto* icon = engine().Find("SpawnPoint1")->GetComponent<pd::RectTransform>();
  pd::Camera* cam = engine().Find("menuMapCamera")->GetComponent<pd::Camera>();
  pd::Vector3 s = cam->WorldToScreenPoint(engine().Find("menuSpawnPoint1")->transform().position());
  // The point is projected to screen pixels, while the icon's rect is in canvas units. Dividing by
  // the scale factor brings them together: at a factor of 2, pixel 640 is canvas unit 320. The
  // rect starts at a corner, so half its size is added to get its centre.
  float scale = engine().Find("MenuCanvas")->GetComponent<pd::Canvas>()->ScaleFactor();
  pd::Rect r = icon->rect();
  EXPECT_NEAR(r.x + r.width / 2, s.x / scale, 0.5f);
  EXPECT_NEAR(r.y + r.height / 2, s.y / scale, 0.5f);
}

// The keys: focus starts on the panel's first control, the arrows move it, Enter presses it and
// Esc (the cancel step) goes back.
TEST_F(MenuTest, TheKeysMoveTheFocusPressAndGoBack) {
  Open();
  auto* focus = engine().FindObjectOfType<MenuFocus>();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->focusedName(), "PlayButton");
  // The axis is pushed for two frames and then released, and the focus must have moved by one
  // control only, from PLAY to settings.
  engine().input().SetAxis("Vertical", -1.f);
  RunFrames(2);
  engine().input().SetAxis("Vertical", 0.f);
  RunFrames(2);
  EXPECT_EQ(focus->focusedName(), "SettingsButton");
  engine().input().SetButton("Submit", true);
  RunFrames(2);
  engine().input().SetButton("Submit", false);
  RunFrames(2);
  EXPECT_TRUE(Active("settingsDialog"));
  EXPECT_EQ(focus->focusedName(), "volumeSlider");
  Tap("MenuCancelButton");
  RunFrames(2);
  EXPECT_FALSE(Active("settingsDialog"));

  focus->Move(0, 1);  // back up to PLAY
  // Goes through the focused control instead of a tap by name, so the officer screen opening shows
  // that the focus was on PLAY.
  focus->Submit();
  RunFor(1.0);
  EXPECT_TRUE(Active("characterSelection"));
  // Cancel depends on the current screen: here it returns to the main panel, and from there the
  // next one opens the exit dialog.
  focus->Cancel();
  RunFor(1.0);
  EXPECT_TRUE(Active("MenuPanel"));
  focus->Cancel();
  RunFrames(2);
  EXPECT_TRUE(Active("exitDialog")) << "Esc on the main menu asks to quit";
}

}  // namespace
}  // namespace game::testing
