#pragma once
// The settings dialog of the menu and the city: volume, camera sensitivity, traffic density and
// render resolution. Each change is stored at once; saving also hands the sensitivity and the
// traffic density to the running city (only there). A missing setting is written with its default
// when the dialog is first made, in the order volume, traffic, resolution, sensitivity.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class SettingsDialog : public pd::Component {
 public:
  static constexpr float kTrafficScale = 25.f;  // the traffic slider is a fraction of 25 cars

  pd::Ref<pd::Slider> sensSlider, volumeSlider, trafficSlider, resolutionSlider;

  void Awake() override;

  void UpdateVolume();
  void UpdateSensitivity();
  void UpdateTrafficDensity();
  void UpdateRenderResolution();
  void SaveSettings();
  void ResetSettings();
  void PlayDialogOpen();
  void CloseDialog();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
