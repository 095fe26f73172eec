/*
 * Ties each widget name of the content file to the member it fills; the pointers lead into this
 * object, so the table must not outlive it.
 */
#include "scenes/police/PoliceUiContent.h"

namespace game {

ui::WidgetTable PoliceUiContent::Widgets() {
  return {{"barFrame", &barFrame},     {"barTrack", &barTrack},       {"bustingTitle", &bustingTitle},
          {"bustingBar", &bustingBar}, {"arrestTitle", &arrestTitle}, {"arrestBar", &arrestBar},
          {"wantedStar", &wantedStar}, {"wantedLabel", &wantedLabel}, {"bustedTitle", &bustedTitle},
          {"bustedLine", &bustedLine}, {"sirenButton", &sirenButton}, {"sirenLit", &sirenLit}};
}

}  // namespace game
