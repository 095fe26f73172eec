/*
 * Keeps four sliders, the player record and the running game in step. Awake fills the sliders from
 * the record, writing defaults for missing keys. The Update methods carry a slider's value to the
 * record and, for volume and resolution, straight to the engine. Sensitivity and traffic density
 * reach the city only through SaveSettings, which ResetSettings also ends with.
 */
#include "menus/SettingsDialog.h"

#include "city/traffic/TrafficSpawner.h"
#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "menus/MenuController.h"
#include "platform/audio/Audio.h"
#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"
#include "platform/render/RenderSettings.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {
// Without a slider the fallback is used, so an Update method then stores the default.
float ValueOf(const pd::Ref<pd::Slider>& s, float fallback) { return s.get() ? s.get()->value() : fallback; }
// Leaves out the change handlers, so showing a stored value does not store it again.
void Show(const pd::Ref<pd::Slider>& s, float v) {
  if (pd::Slider* slider = s.get()) slider->SetValueWithoutNotify(v);
}
// Reset moves the sliders as the player would, so their change handlers run.
void Move(const pd::Ref<pd::Slider>& s, float v) {
  if (pd::Slider* slider = s.get()) slider->SetValue(v);
}
}  // namespace

void SettingsDialog::Awake() {
  MGameManager& gm = MGameManager::Instance();
  if (pd::PlayerRecord::HasKey(keys::Volume)) {
    Show(volumeSlider, pd::PlayerRecord::GetFloat(keys::Volume));
    // Read back from the slider, so the sound matches what is shown; without a slider the stored
    // value counts.
    pd::AudioListener::volume = ValueOf(volumeSlider, pd::PlayerRecord::GetFloat(keys::Volume));
  } else {
    pd::PlayerRecord::SetFloat(keys::Volume, keys::VolumeDefault);
    Show(volumeSlider, keys::VolumeDefault);
  }
  // Runs after both branches, when the record is sure to hold a volume.
  gm.volume = ValueOf(volumeSlider, pd::PlayerRecord::GetFloat(keys::Volume));

  if (pd::PlayerRecord::HasKey(keys::TrafficDenisty)) {
    // The record holds a whole number of cars and the slider a fraction: 10 stored cars show as 10
    // / 25 = 0.4.
    Show(trafficSlider, static_cast<float>(pd::PlayerRecord::GetInt(keys::TrafficDenisty)) / kTrafficScale);
  } else {
    pd::PlayerRecord::SetInt(keys::TrafficDenisty, keys::TrafficDenistyDefault);
    // Shown as a fraction, while the record takes its own whole-number default.
    Show(trafficSlider, 0.7f);
  }

  if (pd::PlayerRecord::HasKey(keys::Resolution)) {
    float r = pd::PlayerRecord::GetFloat(keys::Resolution);
    Show(resolutionSlider, r);
    pd::RenderSettings::resolutionScalingFixedDPIFactor = r;
  } else {
    pd::PlayerRecord::SetFloat(keys::Resolution, keys::ResolutionDefault);
    Show(resolutionSlider, keys::ResolutionDefault);
  }

  if (pd::PlayerRecord::HasKey(keys::CameraSens)) {
    Show(sensSlider, pd::PlayerRecord::GetFloat(keys::CameraSens));
  } else {
    pd::PlayerRecord::SetFloat(keys::CameraSens, keys::CameraSensDefault);
    Show(sensSlider, keys::CameraSensDefault);
  }
}

// Volume lives in three places that must agree: the record, the audio listener and the game
// manager.
void SettingsDialog::UpdateVolume() {
  float v = ValueOf(volumeSlider, keys::VolumeDefault);
  pd::PlayerRecord::SetFloat(keys::Volume, v);
  pd::AudioListener::volume = v;
  MGameManager::Instance().volume = v;
}

void SettingsDialog::UpdateSensitivity() {
  pd::PlayerRecord::SetFloat(keys::CameraSens, ValueOf(sensSlider, keys::CameraSensDefault));
}

void SettingsDialog::UpdateTrafficDensity() {
  float v = ValueOf(trafficSlider, 0.7f);
  // The cast drops the fraction: 0.7 * 25 = 17.5 is stored as 17, which shows as 0.68 when the
  // dialog is next made.
  pd::PlayerRecord::SetInt(keys::TrafficDenisty, static_cast<int>(v * kTrafficScale));
}

void SettingsDialog::UpdateRenderResolution() {
  float v = ValueOf(resolutionSlider, keys::ResolutionDefault);
  pd::PlayerRecord::SetFloat(keys::Resolution, v);
  // Takes effect at once, without waiting for SaveSettings.
  pd::RenderSettings::resolutionScalingFixedDPIFactor = v;
}

// Takes sensitivity, resolution and traffic from the sliders again, so what is shown is what gets
// saved, even if a change handler did not run. Volume is left to UpdateVolume.
void SettingsDialog::SaveSettings() {
  UpdateSensitivity();
  UpdateRenderResolution();
  UpdateTrafficDensity();
  // Writes the record before the scene check, so saving from the menu is complete although the
  // rest is skipped.
  pd::PlayerRecord::Save();
  if (engine().activeScene() != kMainPlayScene) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  // Read from the record that UpdateSensitivity has just written, so the city gets the stored
  // value. The same number serves both axes.
  float sens = pd::PlayerRecord::GetFloat(keys::CameraSens);
  if (pd::GameObject* rig = hub->playerCamera.get())
    if (auto* look = rig->GetComponent<pd::CameraController>()) look->lookSensitivity = {sens, sens};
  // The spawner gets the whole number of cars from the record, not the slider's fraction.
  if (pd::GameObject* traffic = hub->trafficSpawner.get())
    if (auto* spawner = traffic->GetComponent<TrafficSpawner>()) spawner->SetAmount(pd::PlayerRecord::GetInt(keys::TrafficDenisty));
}

// For each setting the default is stored first and then its slider moved, so the record is set
// even where a slider is missing. SaveSettings comes last because it reads the sliders and hands
// their values to the city.
void SettingsDialog::ResetSettings() {
  pd::PlayerRecord::SetFloat(keys::CameraSens, keys::CameraSensDefault);
  Move(sensSlider, keys::CameraSensDefault);
  pd::PlayerRecord::SetFloat(keys::Volume, keys::VolumeDefault);
  MGameManager::Instance().volume = keys::VolumeDefault;
  Move(volumeSlider, keys::VolumeDefault);
  pd::PlayerRecord::SetInt(keys::TrafficDenisty, keys::TrafficDenistyDefault);
  Move(trafficSlider, 0.7f);
  pd::PlayerRecord::SetFloat(keys::Resolution, keys::ResolutionDefault);
  Move(resolutionSlider, keys::ResolutionDefault);
  SaveSettings();
}

void SettingsDialog::PlayDialogOpen() {
  if (MenuController* m = MenuController::Instance.get().get()) m->OpenDialogAudio();
}

// Plays the sound only; hiding the dialog is not done here.
void SettingsDialog::CloseDialog() {
  if (MenuController* m = MenuController::Instance.get().get()) m->BackButtonAudio();
}

// The table is built on the first call and shared by all instances. Its strings are the names the
// methods are called by, so a renamed method needs its entry kept in step.
const pd::MethodTable& SettingsDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"UpdateVolume", &SettingsDialog::UpdateVolume},
                                      {"UpdateSensitivity", &SettingsDialog::UpdateSensitivity},
                                      {"UpdateTrafficDensity", &SettingsDialog::UpdateTrafficDensity},
                                      {"UpdateRenderResolution", &SettingsDialog::UpdateRenderResolution},
                                      {"SaveSettings", &SettingsDialog::SaveSettings},
                                      {"ResetSettings", &SettingsDialog::ResetSettings},
                                      {"PlayDialogOpen", &SettingsDialog::PlayDialogOpen},
                                      {"CloseDialog", &SettingsDialog::CloseDialog}});
  return table;
}

}  // namespace game
