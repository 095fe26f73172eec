#pragma once
// One bullet of a mounted gun (the drone's and armed cars' machine gun, the turret, the aircraft
// gun): a ray from the muzzle, at most `range` long; the first thing in the way stops it and, if it
// can be hurt, takes `damage`. The muzzle flash and tracer show it.
#include "platform/core/Math.h"

namespace pd {
class GameObject;
struct RaycastHit;
}  // namespace pd

namespace game {

class ShotTracer;

class GunRay {
 public:
  // True when something was hit; `hit` tells where. `self` is never hit.
  static bool Fire(const pd::Vector3& from, const pd::Vector3& dir, float range, int mask, float damage,
                   const pd::GameObject* self, pd::RaycastHit& hit, ShotTracer* tracer);
};

}  // namespace game
