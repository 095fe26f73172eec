#pragma once
// content/ui/screens.json: the texts, places and sizes of the start-up splash, the main menu's
// title and opening cut-scene, the derby arena's placeholder screen and the spin wheel's panel. The
// defaults are the game's own look; a widget or field the file leaves out or gets wrong keeps its
// default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct ScreensContent : ui::WidgetFile<ScreensContent> {
  using W = ui::WidgetDef;
  W splash = W::Image({0.5f, 0.5f}, {0, 0}, {0.03f, 0.05f, 0.12f, 1.f});  // stretched: only its colour counts
  W starterTitle = W::Text("POLICE DUTY", {0.5f, 0.6f}, {1200, 200}, 96);
  W menuTitle = W::Text("POLICE DUTY", {0.5f, 0.78f}, {1200, 160}, 80);
  W openingText = W::Text("The city never sleeps. Neither do we.", {0.5f, 0.5f}, {1400, 160}, 56);
  W openingSkip = W::Button("SKIP", {0.9f, 0.1f}, {220, 90});
  W derbyTitle = W::Text("DERBY ARENA", {0.5f, 0.85f}, {1200, 140}, 72);
  W derbyBack = W::Button("BACK TO CITY", {0.5f, 0.15f});
  W spinWheelBackground = W::Image({0.5f, 0.5f}, {0, 0}, {0, 0, 0, 0.7f});  // stretched: only its colour counts
  W spinWheelTitle = W::Text("SPIN THE WHEEL", {0.5f, 0.8f}, {1200, 140}, 72);
  W spinWheelClose = W::Button("CLOSE", {0.5f, 0.15f});

  ui::WidgetTable Widgets();
};

}  // namespace game
