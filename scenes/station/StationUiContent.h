#pragma once
// content/ui/station.json: the texts, places, sizes and colours of the station's screen (GET UP,
// GO ON DUTY, the walking stick) and of the tutorial's closing lines. The defaults are the game's
// own look; a widget or field the file leaves out or gets wrong keeps its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct StationUiContent : ui::WidgetFile<StationUiContent> {
  using W = ui::WidgetDef;
  // The station: getting up from the desk, then out of the door; the stick he walks with.
  W getUp = W::Button("GET UP", {0.5f, 0.2f}, {380, 120});
  W goOnDuty = W::Button("GO ON DUTY", {0.5f, 0.28f}, {420, 120});
  W moveJoystick = W::Image({0.12f, 0.2f}, {300, 300}, pd::Color{1, 1, 1, 0.18f});
  // The tutorial's end, over the station seen from across the street.
  W tutorialEndTitle = W::Text("WELCOME TO THE FORCE, OFFICER", {0.5f, 0.82f}, {1600, 140}, 72);
  W tutorialEndLine = W::Text("The people marked on your map have jobs for you.", {0.5f, 0.16f}, {1600, 100}, 44);

  ui::WidgetTable Widgets();
};

}  // namespace game
