/*
 * Ties each name in ui/vehicles.json to the field it fills, so a new widget needs a row here as
 * well.
 */
#include "scenes/vehicles/VehicleHudContent.h"

namespace game {

ui::WidgetTable VehicleHudContent::Widgets() {
  return {{"heightText", &heightText}, {"speedText", &speedText},       {"boostButton", &boostButton},
          {"boostLabel", &boostLabel}, {"thrustSlider", &thrustSlider}, {"thrustLabel", &thrustLabel},
          {"trainLever", &trainLever}, {"leverLabel", &leverLabel},     {"tankFire", &tankFire}};
}

}  // namespace game
