/*
 * Ties each widget's JSON key to its member's address, so the object must outlive the table.
 */
#include "scenes/navigation/MapUiContent.h"

namespace game {

ui::WidgetTable MapUiContent::Widgets() {
  return {
      {"closeButton", &closeButton}, {"mapHint", &mapHint}, {"mapButton", &mapButton}, {"distanceText", &distanceText}};
}

}  // namespace game
