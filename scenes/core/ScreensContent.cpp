/*
 * Pairs the JSON widget names with the addresses of the matching members, so values from the file
 * can land directly on the defaults.
 */
#include "scenes/core/ScreensContent.h"

namespace game {

ui::WidgetTable ScreensContent::Widgets() {
  // The pointers lead into this object, so the table must not outlive it.
  return {{"splash", &splash},
          {"starterTitle", &starterTitle},
          {"menuTitle", &menuTitle},
          {"openingText", &openingText},
          {"openingSkip", &openingSkip},
          {"derbyTitle", &derbyTitle},
          {"derbyBack", &derbyBack},
          {"spinWheelBackground", &spinWheelBackground},
          {"spinWheelTitle", &spinWheelTitle},
          {"spinWheelClose", &spinWheelClose}};
}

}  // namespace game
