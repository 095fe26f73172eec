/*
 * Ties each widget's key in the JSON to its field; the table points into this object, so it must
 * not outlive it.
 */
#include "scenes/progression/ProgressionUiContent.h"

namespace game {

ui::WidgetTable ProgressionUiContent::Widgets() {
  return {{"rankScreen", &rankScreen},
          {"rankImage", &rankImage},
          {"rankText", &rankText},
          {"xpBar", &xpBar},
          {"rankTrack", &rankTrack},
          {"rankEntry", &rankEntry},
          {"playerEarning", &playerEarning},
          {"rankBarBack", &rankBarBack},
          {"rankBar", &rankBar},
          {"rankBadge", &rankBadge}};
}

}  // namespace game
