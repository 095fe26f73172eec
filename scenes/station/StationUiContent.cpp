/*
 * Pairs widget names with pointers into this object, so the table must not outlive it.
 */
#include "scenes/station/StationUiContent.h"

namespace game {

ui::WidgetTable StationUiContent::Widgets() {
  return {{"getUp", &getUp},
          {"goOnDuty", &goOnDuty},
          {"moveJoystick", &moveJoystick},
          {"tutorialEndTitle", &tutorialEndTitle},
          {"tutorialEndLine", &tutorialEndLine}};
}

}  // namespace game
