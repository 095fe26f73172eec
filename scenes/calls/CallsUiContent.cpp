/*
 * Ties each widget's name in the look file to the member that holds its definition.
 */
#include "scenes/calls/CallsUiContent.h"

namespace game {

// The pointers lead into this very object, so the table must not outlive it. A new widget needs
// its row here as well.
ui::WidgetTable CallsUiContent::Widgets() {
  return {{"radioPanel", &radioPanel},
          {"radioLight", &radioLight},
          {"radioTitle", &radioTitle},
          {"radioMessage", &radioMessage},
          {"radioAccept", &radioAccept},
          {"radioDecline", &radioDecline},
          {"questPanel", &questPanel},
          {"questTitle", &questTitle},
          {"questDetail", &questDetail},
          {"questCounter", &questCounter},
          {"questYes", &questYes},
          {"questNo", &questNo},
          {"winPanel", &winPanel},
          {"winTitle", &winTitle},
          {"winLine", &winLine},
          {"objectivesBack", &objectivesBack},
          {"objectiveText", &objectiveText}};
}

}  // namespace game
