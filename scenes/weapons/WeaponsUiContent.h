#pragma once
// content/ui/weapons.json: the places, sizes and colours of the vehicle guns' cross-hair and ROCKETS
// button and of the marker over the enemy the officer aims at. The defaults are the game's own look;
// a widget or field the file leaves out or gets wrong keeps its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct WeaponsUiContent : ui::WidgetFile<WeaponsUiContent> {
  using W = ui::WidgetDef;
  // The vehicle guns' cross: where it stands on the screen, each arm's length and thickness, its colour.
  W vehicleCrossHair = W::Image({0.5f, 0.64f}, {26, 4}, pd::Color{1, 1, 1, 0.85f});
  // Where the tank's CANNON and a car's BOOST show: the helicopter has neither.
  W rocketButton = W::Button("ROCKETS", {0.735f, 0.42f}, {230, 100});
  W enemyIndicator = W::Image({0.5f, 0.5f}, {90, 90}, pd::Color{1, 0.2f, 0.15f, 0.9f});

  ui::WidgetTable Widgets();
};

}  // namespace game
