#pragma once
// A patrol route: an ordered list of position markers. Missions hand a route to a gunman with
// SetMe; the gunman walks it as a loop or back and forth.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class WaypointGroup : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> wayPoints;
  bool drawWaypoints = false;
  pd::Ref<pd::GameObject> myTransform;

  int count() const { return static_cast<int>(wayPoints.size()); }
  // The marker at `i`, or nullptr (outside the route, or destroyed).
  pd::GameObject* At(int i) const;

  // The waypoint after `i` in a route of `n`: a loop goes round, any other route is walked back and
  // forth (`countBackwards` says which way and is turned at the ends). A route of one waypoint or
  // none has nowhere else to go: the answer is `i` (0 for none), and the walker holds his place.
  static int PickNextWaypoint(int i, int n, bool closePath, bool& countBackwards);
};

}  // namespace game
