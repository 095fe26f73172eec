/*
 * Plays the start of the city scene as a player would: it finds the tutorial car, stands the
 * player beside it, presses Enter, and then follows the siren's state and its on-screen button
 * through seating, one click and the car's destruction. The fixture's constructor installs the
 * game into the engine, so the test body can load a scene by name.
 */
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/ui/Widgets.h"
#include "police/PoliceSiren.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class StationPoliceCarsTest : public pd::testing::EngineTest {
 protected:
  StationPoliceCarsTest() { InstallGame(engine()); }
};

// The tutorial's car is his police car too: seated, its siren and SIREN button come on, a press
// switches it off, and the button goes with the car.
TEST_F(StationPoliceCarsTest, TheTutorialCarHasTheSirenAndItsButtonGoesWithIt) {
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
  // Three metres to the car's left, because its right vector is subtracted: with the car at x 10
  // and right along +x, he stands at x 7. The height is a fixed 0.2, not the car's.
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

  // Taken while the button still lives: the raw pointer could not tell afterwards that its object
  // is gone, whereas the Ref then tests false.
  pd::Ref<pd::GameObject> left(button);
  engine().Destroy(car);
  RunFrames(2);
  EXPECT_FALSE(left) << "no SIREN button is left for a car that is gone";
}

}  // namespace
}  // namespace game::testing
