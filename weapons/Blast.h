#pragma once
// What an explosion does: every collider on `layers` within `radius` of the centre receives
// "ImmediateDeath", sent up its hierarchy (its health, wherever it sits, dies at once).
#include "platform/core/Math.h"

namespace pd {
class GameObject;
}

namespace game {

class Blast {
 public:
  // Returns how many colliders were told.
  static int At(const pd::Vector3& centre, float radius, int layers);
  // "ImmediateDeath" to `go` and each of its parents.
  static void KillUpwards(pd::GameObject* go);
};

}  // namespace game
