/*
 * Looks up route markers by index and works out which index a patrol visits next.
 */
#include "combat/WaypointGroup.h"

namespace game {

pd::GameObject* WaypointGroup::At(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return wayPoints[static_cast<size_t>(i)].get();
}

// With four waypoints, an open route runs 0, 1, 2, 3, 2, 1, 0, 1, while a closed one goes from 3
// to 0. An index outside the route counts as 0.
int WaypointGroup::PickNextWaypoint(int i, int n, bool closePath, bool& countBackwards) {
  if (n <= 1) return 0;
  if (i < 0 || i >= n) i = 0;
  if (closePath && i == n - 1) return 0;
  if (countBackwards) {
    if (i > 0) return i - 1;
    countBackwards = false;
    return 1;
  }
  if (i < n - 1) return i + 1;
  countBackwards = true;
  return i - 1;
}

}  // namespace game
