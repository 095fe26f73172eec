/*
 * Drives the officer and the police car through the running city by setting input axes and
 * buttons, stepping frames and then reading positions, flags and cameras back. The tests share the
 * hub and the engine of the fixture, and look at the same chain from both ends: input moves either
 * the man or the car, and the active camera changes with him. Axes stay set until a test puts them
 * back to zero, so each walk or drive is a set, run, clear sequence. Elapsed time matters too,
 * since getting in and out is checked after a run of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZirodaController.h"
#include "platform/character/CameraController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "tests/scenes/CityFixture.h"
#include "vehicles/CarDriveSource.h"

namespace game::testing {
namespace {

// The city with its intro already seen, as a returning player finds it.
class MainPlayDriveTest : public CityTest {
 protected:
  // The base constructor has finished by now, so the lookup sees what it built. A missing car
  // leaves null, which a test must assert before use.
  MainPlayDriveTest() {
    car = engine().Find("policeCar");
  }
  // Holds the button for exactly one frame. The release is set after that frame, so the engine
  // meets it when the caller next runs frames; two presses in a row need frames between them to
  // count as two.
  void Press(const char* button) {
    engine().input().SetButton(button, true);
    RunFrames(1);
    engine().input().SetButton(button, false);
  }
  pd::GameObject* car = nullptr;
};

TEST_F(MainPlayDriveTest, TheOfficerIsTheCharacterPackagesAndTheOnFootCameraFollowsHim) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  ASSERT_NE(officer, nullptr);
  EXPECT_EQ(officer->tag, "Player");
  EXPECT_NE(officer->GetComponent<pd::Health>(), nullptr);
  EXPECT_NE(officer->GetComponent<pd::MeleeAttack>(), nullptr);
  EXPECT_NE(officer->GetComponent<pd::Drive>(), nullptr);
  auto* equip = officer->GetComponent<pd::EquipUnequip>();
  ASSERT_NE(equip, nullptr);
  EXPECT_FALSE(equip->itemSets.empty());
  // The weapon is expected a second after the start; the extra half second keeps the check off
  // that edge.
  RunFor(1.5);
  EXPECT_GE(equip->activeItemSetIndex(), 0) << "the menu's weapon is in hand a second after the start";

  auto* rig = engine().Find("playerCamera")->GetComponent<pd::CameraController>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->character.get(), officer);
  // The link runs both ways: the rig follows the officer, and his walking and aiming take their
  // direction from the rig.
  EXPECT_EQ(officer->GetComponent<pd::CharacterLocomotion>()->lookSource.get(), rig->gameObject());
  EXPECT_EQ(officer->GetComponent<pd::GunShot>()->aimSource.get(), rig->gameObject());
  ASSERT_NE(hub->GetCurrentActiveCamera(), nullptr);
  EXPECT_TRUE(hub->GetCurrentActiveCamera()->isActiveAndEnabled());

  // He walks north on the street; the rig keeps behind him.
  pd::Vector3 from = officer->transform().position();
  engine().input().SetAxis("Vertical", 1.f);
  RunFor(2.0);
  engine().input().SetAxis("Vertical", 0.f);
  pd::Vector3 to = officer->transform().position();
  EXPECT_GT(to.z - from.z, 3.f);
  EXPECT_NEAR(to.y, 0.f, 0.2f) << "on the street, not through it";
  // From camera to officer. He walks towards +z, so a positive z here means the camera is south of
  // him, at his back, and the length keeps it within 8 units.
  pd::Vector3 behind = to - rig->transform()->position();
  EXPECT_GT(behind.z, 1.f);
  EXPECT_LT(behind.magnitude(), 8.f);
}

TEST_F(MainPlayDriveTest, TheParkedCarIsEnteredWithEnterDrivenAndLeft) {
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(car, nullptr);
  pd::GameObject* officer = hub->player.get();
  auto* control = car->GetComponent<pd::CarController>();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(car->GetComponent<CarDriveSource>(), nullptr);
  int cameraChanges = 0;
  // The handler holds a reference to a local, so it must be unsubscribed before the test returns.
  // The checks from here to the end are EXPECTs for that reason to hold: an ASSERT would return
  // early and leave the handler behind.
  ZirodaController::onCameraChanged.Subscribe(this, [&] { ++cameraChanges; });

  // On the pavement north of the car, he walks south to it: the parked car does not take the
  // walking input.
  pd::Vector3 carAt = car->transform().position();
  officer->GetComponent<pd::CharacterLocomotion>()->SetPositionAndRotation({carAt.x, 0.2f, carAt.z + 6.f},
                                                                          pd::Quaternion::identity());
  RunFrames(2);
  engine().input().SetAxis("Vertical", -1.f);
  RunFor(1.2);
  engine().input().SetAxis("Vertical", 0.f);
  RunFrames(3);
  // He starts 6 units north of the car, so being under 4 means he has covered at least 2 units
  // southward.
  EXPECT_LT(officer->transform().position().z, carAt.z + 4.f);
  EXPECT_LT((car->transform().position() - carAt).magnitude(), 0.05f);
  EXPECT_FALSE(hub->isPlayerInCar);

  Press("Enter");
  // Getting in is not finished on the frame of the key press; the seat, hub and camera checks need
  // this time to pass.
  RunFor(1.2);
  EXPECT_TRUE(officer->GetComponent<pd::Drive>()->isSeated());
  EXPECT_TRUE(hub->isPlayerInCar);
  EXPECT_EQ(hub->carCamera->playerCar.get(), car);
  EXPECT_TRUE(Active("carCamera"));
  EXPECT_FALSE(Active("playerCamera"));
  EXPECT_EQ(hub->GetCurrentActiveCamera(), hub->Camera_Car.get());
  EXPECT_EQ(car->layer, CarDriveSource::kPlayerCarLayer);
  // One change for getting in. The count is not reset, so after getting out it must read 2.
  EXPECT_EQ(cameraChanges, 1);

  engine().input().SetAxis("Vertical", 1.f);
  RunFor(2.0);
  engine().input().SetAxis("Vertical", 0.f);
  EXPECT_GT(control->speed, 15.f);
  EXPECT_GT(car->transform().position().x - carAt.x, 5.f) << "east along the street";
  EXPECT_LT((officer->transform().position() - car->transform().position()).magnitude(), 2.f) << "he rides in it";
  // The car camera sits behind the car.
  EXPECT_LT(hub->carCamera->transform()->position().x, car->transform().position().x);

  Press("Enter");
  RunFor(1.2);
  EXPECT_FALSE(hub->isPlayerInCar);
  EXPECT_FALSE(officer->GetComponent<pd::CharacterLocomotion>()->inVehicle());
  EXPECT_TRUE(Active("playerCamera"));
  EXPECT_FALSE(Active("carCamera"));
  // Leaving has to undo what entering did, both the control flag and the layer; otherwise the car
  // would go on counting as the player's.
  EXPECT_FALSE(control->canControl);
  EXPECT_EQ(car->layer, CarDriveSource::kParkedCarLayer);
  EXPECT_EQ(cameraChanges, 2);
  EXPECT_LT((officer->transform().position() - car->transform().position()).magnitude(), 3.5f);
  ZirodaController::onCameraChanged.UnsubscribeAll(this);
}

// Walking with W held: the parked and pooled vehicles at the kerbs (cars, bikes, the flying car,
// the tank) take no input; only the vehicle the officer sits in drives with his keys.
TEST_F(MainPlayDriveTest, ParkedVehiclesStayPutWhileTheOfficerWalks) {
  RunFor(3.0);
  std::vector<pd::WheeledVehicle*> parked;
  engine().FindObjectsOfType(parked);
  // A search allowed to match only at position 0 is a prefix test: a name such as "Traffic_3" is
  // dropped, while "OldTraffic" would stay.
  std::erase_if(parked, [](pd::WheeledVehicle* w) { return w->gameObject()->name.rfind("Traffic", 0) == 0; });
  ASSERT_FALSE(parked.empty());
  std::vector<pd::Vector3> before;
  // Entry i belongs to parked[i], so neither list may be reordered or filtered after this.
  for (pd::WheeledVehicle* w : parked) before.push_back(w->transform()->position());
  engine().input().SetAxis("Vertical", 1.f);
  RunFor(5.0);
  engine().input().SetAxis("Vertical", 0.f);
  for (size_t i = 0; i < parked.size(); ++i) {
    EXPECT_FALSE(parked[i]->isPlayerVehicle()) << parked[i]->gameObject()->name;
    // The bound is loose on purpose of the check: a small shift passes, while a vehicle answering
    // the held axis would go much further in 5 seconds. The police car above must cover more than
    // 5 units in 2.
    EXPECT_LT(pd::Vector3::Distance(before[i], parked[i]->transform()->position()), 6.f) << parked[i]->gameObject()->name;
  }
}

}  // namespace
}  // namespace game::testing
