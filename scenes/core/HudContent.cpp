/*
 * Links the widget names used in hud.json to the members of HudContent, so that values from the
 * file land in this object.
 */
#include "scenes/core/HudContent.h"

namespace game {

ui::WidgetTable HudContent::Widgets() {
  // The pointers lead into this very object, so use the table while it lives. A new widget needs a
  // row here.
  return {{"helpButton", &helpButton},
          {"copBar", &copBar},
          {"copMeter", &copMeter},
          {"missionTime", &missionTime},
          {"bustingBar", &bustingBar},
          {"dialogText", &dialogText},
          {"cutSceneSkip", &cutSceneSkip},
          {"enterStation", &enterStation},
          {"passedTitle", &passedTitle},
          {"failedTitle", &failedTitle},
          {"failedMessage", &failedMessage},
          {"outOfTimeTitle", &outOfTimeTitle},
          {"deadTitle", &deadTitle},
          {"messageBack", &messageBack},
          {"message", &message},
          {"introShade", &introShade},
          {"introDialogText", &introDialogText},
          {"introSkip", &introSkip}};
}

}  // namespace game
