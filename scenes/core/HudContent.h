#pragma once
// content/ui/hud.json: the texts, places and sizes of the city's on-screen controls, the mission
// countdown, the busting bar, the cut-scene panel, the outcome dialogs' titles, the message box
// and the city intro. The defaults are the game's own look; a file that leaves a widget out, or
// gives a bad field, keeps that default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct HudContent : ui::WidgetFile<HudContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kRed{1.f, 0.25f, 0.2f, 1.f};
  // The player's controls and the main canvas.
  W helpButton = W::Button("?", {0.06f, 0.9f}, {100, 100});
  W copBar = W::Image({0.85f, 0.94f}, {300, 24}, {0, 110.f / 255.f, 1, 0.8f});
  W copMeter = W::Image({0.72f, 0.94f}, {64, 64}, pd::Color::white());
  W missionTime = W::Text("00:00", {0.5f, 0.93f}, {300, 90}, 56);
  W bustingBar = W::Image({0.5f, 0.7f}, {500, 30}, {0.1f, 0.4f, 1, 1});
  W dialogText = W::Text("", {0.5f, 0.15f}, {1600, 160}, 40);
  W cutSceneSkip = W::Button("SKIP", {0.92f, 0.1f}, {220, 90});
  W enterStation = W::Button("ENTER STATION", {0.5f, 0.25f});
  // The outcome dialogs' titles and the failed dialog's message line (the hub writes a job's own
  // reason there).
  W passedTitle = W::Text("MISSION PASSED", {0.5f, 0.7f}, {1200, 160}, 96, ui::kGold);
  W failedTitle = W::Text("MISSION FAILED", {0.5f, 0.7f}, {1200, 160}, 96, kRed);
  W failedMessage = W::Text("BETTER TRY NEXT TIME", {0.5f, 0.55f}, {1200, 120}, 52);
  W outOfTimeTitle = W::Text("OUT OF TIME", {0.5f, 0.7f}, {1200, 160}, 96, ui::kGold);
  W deadTitle = W::Text("WASTED", {0.5f, 0.7f}, {1200, 160}, 110, kRed);
  // The message box.
  W messageBack = W::Image({0.5f, 0.82f}, {1300, 150}, {0, 0, 0, 0.75f});
  W message = W::Text("", {0.5f, 0.5f}, {1250, 140}, 44);
  // The city intro: the shade over the street while it plays (only its colour counts), its lines.
  W introShade = W::Image({0.5f, 0.5f}, {0, 0}, {0, 0, 0, 0.4f});
  W introDialogText = W::Text("", {0.5f, 0.15f}, {1600, 160}, 40);
  W introSkip = W::Button("SKIP", {0.92f, 0.1f}, {220, 90});

  ui::WidgetTable Widgets();
};

}  // namespace game
