#pragma once
// content/ui/vehicles.json: the texts, places, sizes and colours of the flying display (height
// and speed), the BOOST toggle, the THRUST slider, the train's lever and the tank's CANNON button.
// The defaults are the game's own look; a widget or field the file leaves out or gets wrong keeps
// its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct VehicleHudContent : ui::WidgetFile<VehicleHudContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kSlider{0.f, 0.f, 0.f, 0.35f};
  // The flying display: the height and the speed, written while he flies.
  W heightText = W::Text("", {0.12f, 0.62f}, {360, 90}, 30);
  W speedText = W::Text("", {0.12f, 0.52f}, {360, 90}, 30);
  // Left of the action buttons: BOOST for a car with nitro, CANNON for the tank; THRUST (for the
  // plane and the flying car) low in the middle; the train's lever low on the left, beside the joystick.
  W boostButton = W::Image({0.735f, 0.42f}, {230, 90}, pd::Color{0.12f, 0.3f, 0.75f, 0.9f});
  W boostLabel = W::Text("     BOOST", {0.5f, 0.5f}, {230, 90}, 34);
  W thrustSlider = W::Image({0.5f, 0.17f}, {420, 60}, kSlider);
  W thrustLabel = W::Text("THRUST", {0.5f, 1.5f}, {380, 60}, 30);
  W trainLever = W::Image({0.36f, 0.12f}, {420, 60}, kSlider);
  W leverLabel = W::Text("BACK     LEVER     FORWARD", {0.5f, 1.5f}, {420, 60}, 28);
  W tankFire = W::Button("CANNON", {0.735f, 0.42f}, {230, 100});

  ui::WidgetTable Widgets();
};

}  // namespace game
