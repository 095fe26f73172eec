#pragma once
// The guns of content/weapons/vehicle_guns.json in "MainPlay": on every vehicle of each mount's
// kind (the pooled ones and the parked ones) its barrels or pods and their guns, off until the
// officer takes the controls; the vehicles' crosshair and ROCKETS button on the main canvas; and
// the turrets on their pedestals.
#include "scenes/ScenePart.h"

namespace game {

void FitVehicleGuns(pd::Engine& e);

}  // namespace game
