#pragma once
// content/ui/progression.json: the texts, places, sizes and colours of the rank screen (badge,
// title, XP bar, the ladder of ranks) and of the HUD's money, rank bar and badge. The defaults are
// the game's own look; a widget or field the file leaves out or gets wrong keeps its default (and
// says so).
#include "scenes/WidgetDef.h"

namespace game {

struct ProgressionUiContent : ui::WidgetFile<ProgressionUiContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kBadge{1.f, 0.82f, 0.3f, 1.f};
  // The rank screen: its panel, the rank's badge and title, the XP bar over the whole ladder and the
  // track under the ladder (only their places and sizes count), and the ladder's entries: the first
  // at rankEntry's anchor, the others spread to the right over 92% of the panel's width.
  W rankScreen = W::Image({0.5f, 0.3f}, {1500, 360}, pd::Color{0.02f, 0.05f, 0.12f, 0.85f});
  W rankImage = W::Image({0.08f, 0.62f}, {150, 150}, kBadge);
  W rankText = W::Text("", {0.32f, 0.8f}, {700, 70}, 44);
  W xpBar = W::Image({0.55f, 0.55f}, {1150, 40}, pd::Color{1, 1, 1, 1});
  W rankTrack = W::Image({0.5f, 0.12f}, {1440, 16}, pd::Color{1, 1, 1, 1});
  W rankEntry = W::Text("", {0.04f, 0.3f}, {110, 60}, 34);
  // The HUD: the money, the rank bar under it and the rank's badge.
  W playerEarning = W::Text("$0", {0.26f, 0.95f}, {360, 70}, 44, pd::Color{0.45f, 1, 0.45f, 1});
  W rankBarBack = W::Image({0.26f, 0.905f}, {300, 16}, pd::Color{0.1f, 0.1f, 0.15f, 0.8f});
  W rankBar = W::Image({0.26f, 0.905f}, {300, 16}, ui::kGold);
  W rankBadge = W::Image({0.17f, 0.93f}, {80, 80}, kBadge);

  ui::WidgetTable Widgets();
};

}  // namespace game
