#pragma once
// A place a spawner can put a vehicle on: a parking bay, a helipad, a quay, a stand on the airfield,
// a square for jet packs. Its object's position and rotation become the vehicle's pose. A spot has
// no collider (a trigger in the physics world would be one more body every chase has to pass): the
// spawner that owns it keeps it in its list. While a vehicle stands on it, the spot is held and
// later searches pass it by, so two vehicles never share one.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class SpawnSpot : public pd::Component {
 public:
  bool reserved = false;

  bool isFree() const { return !reserved && enabled() && gameObject()->activeInHierarchy(); }
};

}  // namespace game
