#pragma once
// content/ui/calls.json: the texts, places, sizes and colours of the police radio's panel and of the
// call quests' offer, win screen and objectives panel. The defaults are the game's own look; a
// widget or field the file leaves out or gets wrong keeps its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct CallsUiContent : ui::WidgetFile<CallsUiContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kPanel{0.02f, 0.03f, 0.08f, 0.86f};
  // The police radio: its panel at the left of the screen, the radio's light, who calls, the two answers.
  W radioPanel = W::Image({0.17f, 0.58f}, {540, 280}, kPanel);
  W radioLight = W::Image({0.12f, 0.83f}, {38, 38}, pd::Color{1, 0.15f, 0.1f, 1});
  W radioTitle = W::Text("POLICE RADIO", {0.55f, 0.83f}, {420, 60}, 40, pd::Color{0.2f, 0.55f, 1, 1});
  W radioMessage = W::Text("Control to all units: officer needed, respond!", {0.5f, 0.6f}, {480, 90}, 26);
  W radioAccept = W::Button("ACCEPT [Y]", {0.3f, 0.22f}, {210, 86});
  W radioDecline = W::Button("IGNORE [N]", {0.72f, 0.22f}, {190, 86});
  // The quest offer: the quest's text (the quest's own), the countdown, accept and decline.
  W questPanel = W::Image({0.5f, 0.22f}, {880, 300}, kPanel);
  W questTitle = W::Text("CALL QUEST", {0.5f, 0.84f}, {600, 60}, 42, ui::kGold);
  W questDetail = W::Text("", {0.5f, 0.58f}, {840, 90}, 30);
  W questCounter = W::Text("[ 10 ]", {0.88f, 0.84f}, {160, 60}, 36);
  W questYes = W::Button("ACCEPT [Y]", {0.32f, 0.2f}, {240, 86});
  W questNo = W::Button("DECLINE [N]", {0.68f, 0.2f}, {240, 86});
  // The win screen and the objectives panel of a running quest.
  W winPanel = W::Image({0.5f, 0.62f}, {900, 220}, pd::Color{0, 0, 0, 0.6f});
  W winTitle = W::Text("QUEST COMPLETE", {0.5f, 0.62f}, {860, 110}, 72, ui::kGold);
  W winLine = W::Text("The city is safer. Reward paid.", {0.5f, 0.25f}, {860, 60}, 30);
  W objectivesBack = W::Image({0.17f, 0.78f}, {560, 120}, kPanel);
  W objectiveText = W::Text("", {0.5f, 0.5f}, {540, 110}, 22);

  ui::WidgetTable Widgets();
};

}  // namespace game
