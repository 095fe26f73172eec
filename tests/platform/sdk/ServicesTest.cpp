/*
 * Checks the ad, analytics and attribution services against a running engine. EnsureServices
 * creates the managers, which are then reached through their static Instance, so it has to run
 * before Instance is used. Results are read back from the reward event, the ad manager's call list
 * and the engine's announcements.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/sdk/AdManager.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/Services.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class ServicesTest : public EngineTest {
 protected:
  int rewards = 0;
};

// The reward comes on the frame after the call, not inside it, and only once. With adsReady off
// the request is still logged, as not ready, but pays nothing.
TEST_F(ServicesTest, RewardedAdCompletesOneFrameLaterAndNotWithoutAnAd) {
  sdk::EnsureServices(engine());
  AdManager* ads = AdManager::Instance.get().get();
  ASSERT_NE(ads, nullptr);
  AdManager::OnRewardedAdCompletedEvent.Subscribe(this, [this] { ++rewards; });
  ads->ShowRewardedAd();
  EXPECT_EQ(rewards, 0);
  RunFrames(1);
  EXPECT_EQ(rewards, 1);
  RunFrames(3);
  EXPECT_EQ(rewards, 1);

  engine().application().adsReady = false;
  ads->ShowRewardedAd();
  RunFrames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads->calls(), (std::vector<std::string>{"rewarded show", "rewarded not ready"}));
}

// The scene's builder calls EnsureServices on both loads, so the second call meets the managers
// kept from the first and must not add another.
TEST_F(ServicesTest, ServicesSurviveSceneLoadsAndAreMadeOnce) {
  engine().RegisterScene("A", [](Engine& e) { sdk::EnsureServices(e); });
  engine().LoadScene("A");
  RunFrames(1);
  engine().LoadScene("A");
  RunFrames(1);
  std::vector<AdManager*> all;
  engine().FindObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_TRUE(AnalyticsHub::Instance.get());
}

TEST_F(ServicesTest, EveryCallIsAnnounced) {
  sdk::EnsureServices(engine());
  RunFrames(1);
  AnalyticsHub::Instance->LogEvent("Complete_0");
  AnalyticsHub::Instance->LogEvent("Select_Weapon", "Pistol", 3);
  Attribution::TrackCustomEvent("CheatSystem", {{"Spawned", std::string("Tank")}});
  AdManager::Instance->ShowBanner();
  const auto& a = engine().announcements();
  auto has = [&](const std::string& line) { return std::find(a.begin(), a.end(), line) != a.end(); };
  EXPECT_TRUE(has("analytics Complete_0"));
  EXPECT_TRUE(has("analytics Select_Weapon Pistol=3"));
  EXPECT_TRUE(has("attribution CheatSystem {\"Spawned\":\"Tank\"}"));
  EXPECT_TRUE(has("ad banner show"));
}

TEST_F(ServicesTest, TabletsHaveASevenInchDiagonal) {
  auto* ads = Make("ads")->AddComponent<AdManager>();
  struct Case {
    int w, h;  // pixels at 100 dpi
    bool tablet;
  };
  for (Case c : {Case{600, 350, false}, Case{560, 420, true}, Case{700, 10, true}}) {
    engine().application().screenDpi = 100;
    engine().application().screenWidth = c.w;
    engine().application().screenHeight = c.h;
    EXPECT_EQ(ads->IsTablet(), c.tablet) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace pd::testing
