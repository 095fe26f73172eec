#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdManager.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "tests/EngineFixture.h"
#include "vehicles/MPlayerCarSpawner.h"

namespace game::testing {
namespace {

class CoreScenesTest : public pd::testing::EngineTest {
 protected:
  CoreScenesTest() { InstallGame(engine()); }
};

TEST_F(CoreScenesTest, FirstVisitToTheCityPlaysTheIntroThenStartsTheTutorial) {
  engine().LoadScene("MainPlay");
  RunFrames(2);
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->player);
  // Made at the start spawn; his feet settle onto the street under it.
  pd::Vector3 at = hub->player->transform().position(), spawn = engine().Find("playerSpawnPoint1")->transform().position();
  EXPECT_FLOAT_EQ(at.x, spawn.x);
  EXPECT_FLOAT_EQ(at.z, spawn.z);
  EXPECT_NEAR(at.y, 0.f, 0.15f);
  EXPECT_TRUE(Active("IntroCutScene"));
  EXPECT_FALSE(Active("PreIntro"));
  EXPECT_FALSE(Active("playerControls"));

  RunFor(34.5);
  EXPECT_EQ(pd::PlayerRecord::GetInt("ZirodaIntro"), 1);
  EXPECT_TRUE(Active("playerControls"));
  EXPECT_TRUE(Active("firstMission"));
  EXPECT_TRUE(Active("TutorialPoliceCar"));
  EXPECT_EQ(engine().Find("CityIntro"), nullptr);

  // Back in the city with the tutorial still open: the intro is skipped, the tutorial starts again.
  engine().LoadScene("MainPlay");
  RunFrames(3);
  EXPECT_EQ(engine().Find("CityIntro"), nullptr);
  EXPECT_TRUE(Active("TutorialPoliceCar"));
  EXPECT_FALSE(Active("dealer"));
}

// The opening cut-scene ends once: on a second start it is skipped before the first frame, and its
// animation does not end it again later and bring back what the player has moved on from.
TEST_F(CoreScenesTest, OpeningCutSceneEndsOnceAndOnlyOnTheFirstRun) {
  for (bool secondStart : {false, true}) {
    engine().LoadScene("MainMenu");
    RunFrames(2);
    EXPECT_EQ(Active("OpeningCutScene"), !secondStart);
    EXPECT_EQ(Active("MenuPanel"), secondStart);
    if (!secondStart) {
      RunFor(3.5);  // the cut-scene's length
      EXPECT_EQ(pd::PlayerRecord::GetInt("IntroSim"), 6676);
    }
    ASSERT_TRUE(Active("MenuPanel"));
    engine().Find("MenuPanel")->SetActive(false);  // on to another screen
    pd::PlayerRecord::DeleteKey("IntroSim");
    RunFor(4.0);
    EXPECT_FALSE(Active("MenuPanel")) << (secondStart ? "second start" : "first start");
    EXPECT_FALSE(pd::PlayerRecord::HasKey("IntroSim")) << "ended a second time";
    pd::PlayerRecord::SetInt("IntroSim", 6676);
  }
}

TEST_F(CoreScenesTest, EveryCoreSceneBuildsWithoutContentErrors) {
  for (const char* scene : {kConsentScene, "Starter", "MainMenu", "PoliceStation", "MainPlay", "G3Derby"}) {
    engine().LoadScene(scene);
    RunFrames(1);
    EXPECT_TRUE(engine().IsSceneLoaded(scene)) << scene;
  }
  engine().LoadScene("R3OzoreVidi", pd::LoadSceneMode::Additive);
  RunFrames(1);
  EXPECT_TRUE(engine().IsSceneLoaded("G3Derby"));
  EXPECT_TRUE(engine().IsSceneLoaded("R3OzoreVidi"));
  for (const auto& line : engine().log().lines()) EXPECT_EQ(line.level, pd::LogLevel::Info) << line.text;
}

// The ad timer hides the city (far clip 1, main canvas off) while the wheel is up; closing the
// wheel must give both back, or the player is left in front of an empty screen.
TEST_F(CoreScenesTest, ClosingTheSpinWheelGivesTheCityItsViewBack) {
  engine().LoadScene("MainPlay");
  RunFrames(2);
  {
    pd::Engine::BuildScope scope(engine());
    if (!pd::AdManager::Instance.get()) Make("ads")->AddComponent<pd::AdManager>();
  }
  RunFrames(1);
  MPlayerCarSpawner* spawner = MPlayerCarSpawner::inst.get().get();
  ASSERT_NE(spawner, nullptr);
  pd::Camera* camera = engine().FindWithTag(tags::MainCamera)->GetComponent<pd::Camera>();
  pd::Canvas* canvas = engine().FindWithTag(tags::MainCanvas)->GetComponent<pd::Canvas>();
  ASSERT_TRUE(camera && canvas);

  MGameManager& gm = MGameManager::Instance();
  gm.adTime = gm.maxAdTime - 2;
  spawner->TickTimers();
  RunFrames(1);
  ASSERT_TRUE(engine().IsSceneLoaded("R3OzoreVidi"));
  EXPECT_FLOAT_EQ(camera->farClipPlane, 1.f);
  EXPECT_FALSE(canvas->enabled());

  ASSERT_TRUE(engine().Find("SpinWheelCloseButton")->GetComponent<pd::Button>()->Click());
  RunFrames(1);
  EXPECT_FALSE(engine().IsSceneLoaded("R3OzoreVidi"));
  EXPECT_FLOAT_EQ(camera->farClipPlane, 300.f);
  EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace game::testing
