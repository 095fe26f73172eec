#pragma once
// content/ui/map.json: the texts, places and sizes of the large map's close button and its hint,
// the HUD's map button and the distance under each screen indicator. The map itself (camera, lines,
// markers, minimap) is content/map/map.json. The defaults are the game's own look; a widget or
// field the file leaves out or gets wrong keeps its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct MapUiContent : ui::WidgetFile<MapUiContent> {
  using W = ui::WidgetDef;
  W closeButton = W::Button("CLOSE MAP", {0.9f, 0.9f}, {300, 100});
  // Under the close button, ending at its right edge.
  W mapHint = W::Text("tap a place to set a destination", {1, -0.5f}, {520, 50}, 26);
  W mapButton = W::Button("MAP", {0.9f, 0.52f}, {180, 90});
  // Under the route guide's HUD icon: how far the destination is.
  W distanceText = W::Text("", {0.5f, 0}, {160, 40}, 28);

  ui::WidgetTable Widgets();
};

}  // namespace game
