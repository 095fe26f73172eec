/*
 * Checks how the settings dialog and the small volume panel move values between sliders, the
 * player record and the running game. Most cases build a bare dialog on an empty canvas, while the
 * last one loads the real menu and city scenes. The record is the shared state: a dialog reads it
 * when first activated, its sliders and reset write to it, and saving in the city also passes
 * values to the traffic spawner and the camera.
 */
#include <gtest/gtest.h>

#include "city/traffic/TrafficSpawner.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "menus/SettingsDialog.h"
#include "menus/settingpanel.h"
#include "platform/audio/Audio.h"
#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "scenes/GameRegistry.h"
#include "scenes/menus/MenuScene.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

// The game is not installed here, because a dialog alone does not need it. The test that loads
// scenes installs it itself.
class SettingsTest : public pd::testing::EngineTest {
 protected:
  // A settings dialog made the way the scenes make it, opened once (its creation).
  SettingsDialog* Make() {
    pd::GameObject* canvas = engine().CreateObject("canvas");
    canvas->AddComponent<pd::Canvas>();
    pd::GameObject* d = BuildSettingsDialog(engine(), canvas);
    // Activation is what makes the dialog read the record, so a test must store its starting
    // values before calling Make.
    d->SetActive(true);
    return d->GetComponent<SettingsDialog>();
  }
  static float Value(const pd::Ref<pd::Slider>& s) { return s.get()->value(); }
};

TEST_F(SettingsTest, AFreshInstallStoresTheDefaults) {
  SettingsDialog* d = Make();
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::Volume), 1.f);
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::TrafficDenisty), 17);
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::Resolution), 1.f);
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::CameraSens), 3.5f);
  // The slider is a share of 25 cars: 0.7 x 25 = 17.5, stored as the whole number 17.
  EXPECT_FLOAT_EQ(Value(d->trafficSlider), 0.7f);
  EXPECT_FLOAT_EQ(Value(d->sensSlider), 3.5f);
}

TEST_F(SettingsTest, AfterAResetTheTrafficSliderShowsSevenTenthsAndMadeAgainItShowsTheStoredSeventeen) {
  pd::PlayerRecord::SetInt(keys::TrafficDenisty, 5);
  pd::PlayerRecord::SetFloat(keys::CameraSens, 8.f);
  pd::PlayerRecord::SetFloat(keys::Volume, 0.2f);
  SettingsDialog* d = Make();
  // The stored 5 comes back as 5 / 25 = 0.2.
  EXPECT_FLOAT_EQ(Value(d->trafficSlider), 0.2f);
  EXPECT_FLOAT_EQ(MGameManager::Instance().volume, 0.2f);
  d->ResetSettings();
  EXPECT_FLOAT_EQ(Value(d->trafficSlider), 0.7f);
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::TrafficDenisty), 17);
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::CameraSens), 3.5f);
  EXPECT_FLOAT_EQ(pd::AudioListener::volume.get(), 1.f) << "the volume slider's own handler sets the listener";
  SettingsDialog* again = Make();
  // A new dialog has only the stored 17 to go by, and 17 / 25 = 0.68. The half car lost in storing
  // makes the slider differ from the 0.7 shown right after a reset.
  EXPECT_FLOAT_EQ(Value(again->trafficSlider), 0.68f);
}

TEST_F(SettingsTest, TheSmallPanelKeepsItsVolumeForTheNextDialogAndTheNextLaunch) {
  pd::GameObject* go = engine().CreateObject("settingpanel");
  auto* panel = go->AddComponent<settingpanel>();
  pd::GameObject* s = engine().CreateObject("voulmeslider", go);
  auto* slider = s->AddComponent<pd::Slider>();
  panel->voulmeslider = pd::Ref<pd::Slider>(slider);
  RunFrames(1);
  // Moves the slider without running its handlers, so the effects checked below come from the
  // direct call to volumesetting.
  slider->SetValueWithoutNotify(0.4f);
  panel->volumesetting();
  EXPECT_FLOAT_EQ(pd::AudioListener::volume.get(), 0.4f);
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::smallPanelVolume), 0.4f);
  EXPECT_FLOAT_EQ(MGameManager::Instance().volume, 0.4f);
  EXPECT_FLOAT_EQ(pd::PlayerRecord::GetFloat(keys::Volume), 0.4f);
}

// Saving stores the values everywhere but hands them to the running game only in the city.
TEST_F(SettingsTest, SavingAppliesSensitivityAndTrafficOnlyInTheCity) {
  InstallGame(engine());
  pd::PlayerRecord::SetInt(keys::IntroSim, keys::IntroSimValue);
  engine().LoadScene("MainMenu");
  RunFrames(3);
  // The true argument includes inactive objects. The dialog is found this way and then activated
  // by hand.
  SettingsDialog* menu = engine().FindObjectOfType<SettingsDialog>(true);
  ASSERT_NE(menu, nullptr);
  menu->gameObject()->SetActive(true);
  menu->trafficSlider.get()->SetValue(0.4f);
  menu->SaveSettings();
  // 0.4 x 25 = 10 is stored from the menu too, where no spawner takes it.
  EXPECT_EQ(pd::PlayerRecord::GetInt(keys::TrafficDenisty), 10);

  engine().LoadScene("MainPlay");
  RunFrames(3);
  ZirodaController* hub = ZirodaController::manager.get().get();
  ASSERT_NE(hub, nullptr);
  auto* spawner = hub->trafficSpawner.get()->GetComponent<TrafficSpawner>();
  auto* look = hub->playerCamera.get()->GetComponent<pd::CameraController>();
  SettingsDialog* city = engine().FindObjectOfType<SettingsDialog>(true);
  ASSERT_NE(city, nullptr);
  city->gameObject()->SetActive(true);
  city->trafficSlider.get()->SetValue(0.2f);
  city->sensSlider.get()->SetValue(6.f);
  // 0.2 x 25 = 5 is the amount to come. Checking that the spawner does not have it yet makes the
  // check after saving mean something.
  EXPECT_NE(spawner->Amount(), 5) << "the sliders store; only saving hands the values over";
  city->SaveSettings();
  EXPECT_EQ(spawner->Amount(), 5);
  // The single sensitivity slider sets both look axes.
  EXPECT_FLOAT_EQ(look->lookSensitivity.x, 6.f);
  EXPECT_FLOAT_EQ(look->lookSensitivity.y, 6.f);
}

}  // namespace
}  // namespace game::testing
