/*
 * Ties each widget's name in the file to the field it fills.
 */
#include "scenes/weapons/WeaponsUiContent.h"

namespace game {

ui::WidgetTable WeaponsUiContent::Widgets() {
  return {
      {"vehicleCrossHair", &vehicleCrossHair}, {"rocketButton", &rocketButton}, {"enemyIndicator", &enemyIndicator}};
}

}  // namespace game
