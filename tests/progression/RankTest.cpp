/*
 * Tests how XP becomes a rank and how the rank screen shows, animates and stores it, along with
 * the badge kept outside that screen, the rewarded ad and the money text. Saved values are written
 * before the screen is built, because it takes its starting rank from them. The rank rules are
 * plain functions of XP and are tested without an engine.
 */
#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/AdManager.h"
#include "progression/OnEnableRankChild.h"
#include "progression/PlayerEarning.h"
#include "progression/RankMinimapBar.h"
#include "progression/RankShower.h"
#include "progression/RankSystem.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

using pd::PlayerRecord::GetFloat;
using pd::PlayerRecord::GetInt;

class RankTest : public pd::testing::EngineTest {
 protected:
  // A rank screen with twelve named entries and badges, and a badge elsewhere.
  RankSystem* BuildScreen() {
    // The references are all filled in before this scope closes, and tests read the badge and
    // title straight after the build without running a frame.
    pd::Engine::BuildScope scope(engine());
    pd::GameObject* screen = Make("RankScreen");
    rank = screen->AddComponent<RankSystem>();
    rank->_slider = pd::Ref<pd::Slider>(Make("slider", screen)->AddComponent<pd::Slider>());
    // 132 is 11 × 12, the XP at which the last rank begins.
    rank->_slider->maxValue = 132.f;
    rank->horizontal = pd::Ref<pd::Slider>(Make("track", screen)->AddComponent<pd::Slider>());
    for (int i = 0; i < 12; ++i) {
      rank->ranks.emplace_back(Make(("Rank" + std::to_string(i)).c_str(), screen));
      rank->ranksSprite.push_back("badge" + std::to_string(i));
    }
    rank->rankImage = pd::Ref<pd::Image>(Make("badge", screen)->AddComponent<pd::Image>());
    rank->rankText = pd::Ref<pd::Text>(Make("title", screen)->AddComponent<pd::Text>());
    pd::GameObject* hud = Make("HudBadge");
    shower = hud->AddComponent<RankShower>();
    shower->rankImage = pd::Ref<pd::Image>(hud->AddComponent<pd::Image>());
    return rank;
  }
  // Both point to the latest screen built; a second BuildScreen overwrites them.
  RankSystem* rank = nullptr;
  RankShower* shower = nullptr;
};

TEST(RankRule, RankIsWholeTwelvesOfXPUpToEleven) {
  struct Case {
    float xp;
    int rank;
  };
  // 131.9 holds ten whole twelves, so it is still rank 10. 200 holds sixteen and is held at 11,
  // and a negative XP counts as rank 0.
  for (Case c : {Case{0, 0}, Case{11.9f, 0}, Case{12, 1}, Case{131.9f, 10}, Case{132, 11}, Case{200, 11}, Case{-5, 0}})
    EXPECT_EQ(RankSystem::RankFromXP(c.xp), c.rank) << c.xp;
}

TEST(RankRule, MiniBarIsTheShareOfTheCurrentRank) {
  struct Case {
    float xp, fill;
  };
  // 18 is 6 past a whole twelve, and 6 / 12 = 0.5. 150 is also 6 past one (144), so the bar reads
  // 0.5 there too, although the rank itself stopped rising at 132.
  for (Case c : {Case{12, 0}, Case{18, 0.5f}, Case{150, 0.5f}, Case{3, 0.25f}})
    EXPECT_FLOAT_EQ(RankMinimapBar::Fill(c.xp), c.fill) << c.xp;
}

TEST_F(RankTest, ActiveRankStartsFromTheStoredRankClamped) {
  struct Case {
    int stored, active;
  };
  for (Case c : {Case{5, 5}, Case{99, 11}, Case{-3, 0}}) {
    // A new engine for each case keeps the screen and record of the case before out of it; the
    // stored rank has to be written after this and before the build.
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    pd::PlayerRecord::SetInt("ActiveRank", c.stored);
    BuildScreen();
    EXPECT_EQ(rank->activeRank, c.active) << "stored " << c.stored;
    EXPECT_EQ(rank->rankImage->sprite, "badge" + std::to_string(c.active));
    EXPECT_EQ(rank->rankText->text, "Rank" + std::to_string(c.active));
  }
}

TEST_F(RankTest, AnimationAcrossARankStoresItRedrawsBadgesAndTellsListeners) {
  // A mission worth 4 XP from 10: the bar ends at 14, rank 1.
  pd::PlayerRecord::SetFloat("myXP", 14.f);
  // The saved 14 XP already includes the gain, so the bar starts from 14 - 4 = 10 and passes 12,
  // where rank 1 begins.
  MGameManager::Instance().gainXP = 4.f;
  BuildScreen();
  int updates = 0;
  int seenRank = -1;
  RankSystem::OnRankUpdate.Subscribe(this, [&] {
    ++updates;
    // Read through the instance inside the callback, this shows that the new rank is already in
    // place when listeners are told.
    seenRank = RankSystem::Instance.get()->activeRank;
  });
  rank->StartAnimation();
  EXPECT_FLOAT_EQ(rank->_slider->value(), 10.f);
  RunFor(1.0);
  EXPECT_GT(rank->_slider->value(), 10.f);
  EXPECT_LT(rank->_slider->value(), 14.f);
  EXPECT_EQ(updates, 0);
  RunFor(1.1);
  EXPECT_FALSE(rank->animating());
  EXPECT_FLOAT_EQ(rank->_slider->value(), 14.f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(seenRank, 1);
  EXPECT_EQ(GetInt("ActiveRank"), 1);
  EXPECT_EQ(rank->rankImage->sprite, "badge1");
  EXPECT_EQ(rank->rankText->text, "Rank1");
  EXPECT_EQ(shower->rankImage->sprite, "badge1");
  EXPECT_FLOAT_EQ(rank->horizontal->value(), 14.f / 200.f);
}

TEST_F(RankTest, StoredRankNeverFalls) {
  pd::PlayerRecord::SetInt("ActiveRank", 4);
  pd::PlayerRecord::SetFloat("myXP", 14.f);
  MGameManager::Instance().gainXP = 2.f;
  BuildScreen();
  rank->StartAnimation();
  RunFor(2.2);
  // 14 XP gives only rank 1, and the active rank follows it, while the record and the badge keep
  // the higher stored rank 4.
  EXPECT_EQ(rank->activeRank, 1);
  EXPECT_EQ(GetInt("ActiveRank"), 4);
  EXPECT_EQ(rank->rankImage->sprite, "badge4");
}

TEST_F(RankTest, ShowingTheRankChildStartsTheAnimation) {
  BuildScreen();
  pd::GameObject* child = Make("rankChild");
  // Switched off before the component is added, so that the later switching on is the first time
  // it is shown.
  child->SetActive(false);
  child->AddComponent<OnEnableRankChild>()->rankSystem = pd::Ref<RankSystem>(rank);
  RunFrames(1);
  EXPECT_FALSE(rank->animating());
  child->SetActive(true);
  EXPECT_TRUE(rank->animating());
}

TEST_F(RankTest, ANewRankScreenReplacesTheOldOne) {
  RankSystem* first = BuildScreen();
  // The Ref turns false once its object is destroyed, whereas the raw pointer would be left
  // dangling.
  pd::Ref<RankSystem> firstRef(first);
  RankSystem* second = BuildScreen();
  RunFrames(1);
  EXPECT_EQ(RankSystem::Instance.get().get(), second);
  EXPECT_FALSE(firstRef) << "the screen before is destroyed";
}

TEST_F(RankTest, AdPressedTwiceWithoutAnAdThenOneAdPaysOnce) {
  pd::PlayerRecord::SetFloat("myXP", 20.f);
  Make("Ads")->AddComponent<pd::AdManager>();
  BuildScreen();
  engine().application().adsReady = false;
  rank->WatchRewardAd();
  rank->WatchRewardAd();
  RunFrames(2);
  EXPECT_FLOAT_EQ(GetFloat("myXP"), 20.f);
  engine().application().adsReady = true;
  rank->WatchRewardAd();
  RunFrames(3);
  // The two presses without an ad must not stay pending: if each paid along with the third, the
  // sum would be 20 + 3 × 3 = 29.
  EXPECT_FLOAT_EQ(GetFloat("myXP"), 23.f) << "one ad, one reward";
  EXPECT_FLOAT_EQ(MGameManager::Instance().gainXP, 3.f);
  EXPECT_TRUE(rank->animating());
  // A later ad meant for another screen pays nothing here.
  pd::AdManager::Instance.get()->ShowRewardedAd();
  RunFrames(3);
  EXPECT_FLOAT_EQ(GetFloat("myXP"), 23.f);
}

TEST_F(RankTest, MoneyStartsAtAThousandAndRedraws) {
  pd::GameObject* money = Make("money");
  auto* text = money->AddComponent<pd::Text>();
  {
    pd::Engine::BuildScope scope(engine());
    auto* earning = Make("earning")->AddComponent<PlayerEarning>();
    earning->playerEarning = pd::Ref<pd::Text>(text);
  }
  // No coins were saved before, so the 1000 was written while the earning object was built.
  EXPECT_EQ(GetInt("coins"), 1000);
  EXPECT_EQ(text->text, "$1000");
  pd::PlayerRecord::SetInt("coins", 1250);
  // The record was changed directly, so the text is redrawn through this call.
  PlayerEarning::Instance.get()->UpdateEarning();
  EXPECT_EQ(text->text, "$1250");
}

}  // namespace
}  // namespace game
