#pragma once
// Wakes every vehicle of the hub's player-vehicle pools once, all together, before the first
// frame, and puts them away again: each vehicle's components and bodies take their room then, so
// the spawners' placements later in play allocate nothing.
#include "platform/core/Component.h"

namespace game {

class PoolWarmUp : public pd::Component {
 public:
  void Start() override;
};

}  // namespace game
