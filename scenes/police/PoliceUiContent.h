#pragma once
// content/ui/police.json: the texts, places, sizes and colours of the bust bars (the chase bust's
// and the arrest's), the wanted stars and their label, the busted notice and the siren's button.
// The defaults are the game's own look; a widget or field the file leaves out or gets wrong keeps
// its default (and says so).
#include "scenes/WidgetDef.h"

namespace game {

struct PoliceUiContent : ui::WidgetFile<PoliceUiContent> {
  using W = ui::WidgetDef;
  static constexpr pd::Color kFrame{0.02f, 0.03f, 0.08f, 0.85f};
  static constexpr pd::Color kTrack{0.15f, 0.17f, 0.22f, 1.f};
  // The two bust bars: each a frame with its title, the track and the bar in front of it.
  W barFrame = W::Image({0.5f, 0.72f}, {620, 110}, kFrame);
  W barTrack = W::Image({0.5f, 0.705f}, {560, 34}, kTrack);
  W bustingTitle = W::Text("BUSTING", {0.5f, 0.745f}, {600, 50}, 34, pd::Color{0.45f, 0.7f, 1, 1});
  W bustingBar = W::Image({0.5f, 0.705f}, {560, 34}, pd::Color{0.15f, 0.45f, 1, 1});
  W arrestTitle = W::Text("ARREST", {0.5f, 0.745f}, {600, 50}, 34, pd::Color{1, 0.45f, 0.4f, 1});
  W arrestBar = W::Image({0.5f, 0.705f}, {560, 34}, pd::Color{1, 0.3f, 0.25f, 1});
  // The wanted stars: the row is centred on the anchor, each star this size (its colours and picture
  // are the hunt's, content/police/police.json); the label under them.
  W wantedStar = W::Image({0.5f, 0.84f}, {60, 60}, pd::Color{1, 1, 1, 1});
  W wantedLabel = W::Text("WANTED", {0.5f, 0.79f}, {300, 40}, 28, pd::Color{1, 0.85f, 0.3f, 1});
  // Busted by the police: the notice in the middle of the screen.
  W bustedTitle = W::Text("BUSTED", {0.5f, 0.62f}, {900, 160}, 120, pd::Color{1, 0.2f, 0.15f, 1});
  W bustedLine = W::Text("Taken back to the station", {0.5f, 0.53f}, {900, 60}, 40);
  // The siren's button above the boost button, and the strip lit while the siren is on.
  W sirenButton = W::Button("SIREN", {0.735f, 0.54f}, {230, 90});
  W sirenLit = W::Image({0.5f, 0.08f}, {200, 10}, pd::Color{1, 0.2f, 0.2f, 1});

  ui::WidgetTable Widgets();
};

}  // namespace game
