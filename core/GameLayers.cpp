/*
 * Gives each kGameLayers entry's name to the engine under its layer number.
 */
#include "core/GameLayers.h"

#include "platform/physics/Physics.h"

namespace game {

void ApplyLayerNames() {
  for (const LayerName& l : kGameLayers) pd::LayerMask::SetLayerName(LayerNumber(l.layer), l.name);
}

}  // namespace game
