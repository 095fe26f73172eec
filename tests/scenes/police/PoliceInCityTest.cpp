#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/ui/Widgets.h"
#include "navigation/LargeMap.h"
#include "navigation/MiniMap.h"
#include "platform/render/ShapeRenderer.h"
#include "police/MPoliceController.h"
#include "police/PoliceEsacpeAreaAnimation.h"
#include "police/PoliceSiren.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class PoliceInCityTest : public pd::testing::EngineTest {
 protected:
  PoliceInCityTest() { InstallGame(engine()); }
};

// The tutorial's car is his police car too: seated, its siren and SIREN button come on, a press
// switches it off, and the button goes with the car.
TEST_F(PoliceInCityTest, TheTutorialCarHasTheSirenAndItsButtonGoesWithIt) {
  pd::PlayerRecord::SetInt("ZirodaIntro", 1);
  engine().LoadScene("MainPlay");
  RunFrames(2);
  pd::GameObject* car = engine().Find("TutorialPoliceCar");
  ASSERT_NE(car, nullptr);
  auto* siren = car->GetComponent<PoliceSiren>();
  ASSERT_NE(siren, nullptr);
  pd::GameObject* button = siren->button.get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeInHierarchy());

  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::Vector3 at = car->transform().position() - car->transform().right() * 3.f;
  hub->player->GetComponent<pd::CharacterLocomotion>()->SetPositionAndRotation({at.x, 0.2f, at.z},
                                                                              car->transform().rotation());
  RunFrames(2);
  engine().input().SetButton("Enter", true);
  RunFrames(1);
  engine().input().SetButton("Enter", false);
  RunFor(1.2);
  ASSERT_TRUE(hub->isPlayerInCar);
  EXPECT_TRUE(siren->sirenOn());
  EXPECT_TRUE(button->activeInHierarchy());
  button->GetComponent<pd::Button>()->onClick.Invoke();
  EXPECT_FALSE(siren->sirenOn()) << "the first press switches it off";

  pd::Ref<pd::GameObject> left(button);
  engine().Destroy(car);
  RunFrames(2);
  EXPECT_FALSE(left) << "no SIREN button is left for a car that is gone";
}

// The escape circle in the city: its walls of light keep their height in metres at every star
// level, it is lifted clear of the streets while the large map is open, and the minimap draws it
// as a ring of dots while the hunt is on.
TEST_F(PoliceInCityTest, TheEscapeCircleStandsItsHeightRisesForTheMapAndShowsOnTheMinimap) {
  pd::PlayerRecord::SetInt("ZirodaIntro", 1);
  pd::PlayerRecord::SetInt("IntroMission", 1);
  pd::PlayerRecord::SetInt("TrafficDenisty", 0);
  engine().LoadScene("MainPlay");
  RunFrames(2);
  ZirodaController* hub = ZirodaController::manager.get().get();
  hub->StartTimer();
  hub->StartTimer();
  RunFrames(2);
  pd::GameObject* circle = engine().Find("PoliceEscapeArea");
  ASSERT_TRUE(circle && circle->activeInHierarchy());
  auto* look = circle->GetComponent<PoliceEsacpeAreaAnimation>();
  ASSERT_FALSE(look->walls.empty());
  auto height = [&] {
    pd::GameObject* wall = look->walls.front().get();
    return wall->transform().lossyScale().y * wall->GetComponent<pd::ShapeRenderer>()->size.y;
  };
  EXPECT_NEAR(height(), look->wallHeight, 1e-3f);
  auto* hunt = hub->policeController->GetComponent<MPoliceController>();
  hunt->UpdateStars(5);
  RunFrames(1);
  EXPECT_NEAR(circle->transform().localScale().x, 2.f * hunt->escapeDistance[4], 1e-3f);
  EXPECT_NEAR(height(), look->wallHeight, 1e-3f) << "still its height in metres on a larger circle";

  const float ground = circle->transform().position().y;
  auto* map = engine().FindObjectOfType<LargeMap>();
  ASSERT_NE(map, nullptr);
  map->OpenLargeMap();
  RunFrames(2);
  EXPECT_NEAR(circle->transform().position().y, ground + look->mapLift, 1e-3f);
  map->CloseLargeMap();
  RunFrames(2);
  EXPECT_NEAR(circle->transform().position().y, ground, 1e-3f);

  auto ringDotsShown = [&] {
    auto* mini = engine().FindObjectOfType<MiniMap>();
    int n = 0;
    for (const auto& d : mini->ringDots) n += d && d->gameObject()->activeSelf();
    return n;
  };
  hunt->UpdateStars(1);  // 150 m round him: all of it within the minimap's reach
  RunFrames(1);
  EXPECT_EQ(ringDotsShown(), MiniMap::kRingDots);
  hub->policeController->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(ringDotsShown(), 0) << "the hunt is over";
}

}  // namespace
}  // namespace game::testing
