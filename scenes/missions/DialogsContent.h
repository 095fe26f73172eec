#pragma once
// content/ui/dialogs.json: the texts, places and sizes of the mission frame's dialogs (the passed
// dialog's reward, the failed, out-of-time, dead, pause, leave-job, refill-health and ad dialogs'
// buttons and lines), the HUD's pause button, the derby giver's start dialog and the "jobs on
// offer" sign. The outcome dialogs' titles are the hub's (content/ui/hud.json). The defaults are
// the game's own look; a widget or field the file leaves out or gets wrong keeps its default.
#include "scenes/WidgetDef.h"

namespace game {

struct DialogsContent : ui::WidgetFile<DialogsContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kPanel{0.02f, 0.03f, 0.08f, 0.82f};
  // The dialogs' backdrops over the screen: only their colours count.
  W passedBackdrop = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0.45f});
  W dialogBackdrop = W::Image({0.5f, 0.5f}, {0, 0}, kPanel);
  W deadBackdrop = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0.15f, 0, 0, 0.75f});
  W adBackdrop = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0.6f});
  W loadingBackdrop = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0.8f});
  W derbyShade = W::Image({0.5f, 0.5f}, {0, 0}, pd::Color{0.05f, 0.05f, 0.1f, 0});
  W reward = W::Text("$0", {0.5f, 0.6f}, {600, 110}, 64, {0.45f, 1.f, 0.45f, 1.f});
  W failedOk = W::Button("OK", {0.5f, 0.32f});
  W getMoreTime = W::Button("+3:00 (WATCH AD)", {0.5f, 0.5f}, {520, 110});
  W outOfTimeResume = W::Button("CONTINUE", {0.3f, 0.3f});
  W outOfTimeRestart = W::Button("RESTART", {0.5f, 0.3f});
  W outOfTimeHome = W::Button("HOME", {0.7f, 0.3f});
  W revive = W::Button("REVIVE (WATCH AD)", {0.5f, 0.5f}, {520, 110});
  W deadClose = W::Button("CLOSE", {0.3f, 0.3f});
  W deadRestart = W::Button("RESTART", {0.5f, 0.3f});
  W deadHome = W::Button("HOME", {0.7f, 0.3f});
  W pauseTitle = W::Text("PAUSED", {0.5f, 0.7f}, {1400, 160}, 96);
  W pauseResume = W::Button("RESUME", {0.5f, 0.5f});
  W pauseRestart = W::Button("RESTART", {0.38f, 0.32f});
  W pauseHome = W::Button("HOME", {0.62f, 0.32f});
  W leaveTitle = W::Text("LEAVE THE JOB?", {0.5f, 0.65f}, {1400, 140}, 80);
  W leaveYes = W::Button("YES", {0.38f, 0.4f});
  W leaveNo = W::Button("NO", {0.62f, 0.4f});
  W refillTitle = W::Text("REFILL HEALTH?", {0.5f, 0.65f}, {1400, 140}, 80);
  W refillWatchAd = W::Button("WATCH AD", {0.38f, 0.4f});
  W refillNo = W::Button("NO", {0.62f, 0.4f});
  W adText = W::Text("", {0.5f, 0.5f}, {1200, 120}, 64);
  W loading = W::Text("LOADING...", {0.5f, 0.5f}, {900, 120}, 64);
  W pauseButton = W::Button("II", {0.965f, 0.93f}, {90, 90});
  W derbyBack = W::Image({0.5f, 0.3f}, {900, 300}, kPanel);
  W derbyTitle = W::Text("DEMOLITION DERBY", {0.5f, 0.72f}, {860, 90}, 56, ui::kGold);
  W derbyStart = W::Button("START", {0.5f, 0.28f});
  W missionCall = W::Text("JOBS: FOLLOW THE LIGHTS", {0.5f, 0.05f}, {360, 28}, 18, ui::kGold);

  ui::WidgetTable Widgets();
};

}  // namespace game
