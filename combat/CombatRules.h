#pragma once
// What every fighter of the city shares: who the officer is, the frame gate that spreads the
// shooters' work over frames, the aim with its random spread, one bullet along a ray, and the
// sight test of the close-combat fighters.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace pd {
class GameObject;
class Transform;
}  // namespace pd

namespace game::combat {

// The hub's officer, or nullptr outside the city.
pd::GameObject* Officer();
// Whether the hub says the officer lives (true without a hub).
bool OfficerAlive();

// True on frames whose number is a multiple of `N`; then draws the next `N` from 1 to the hub's
// `enemyShooter` − 1 (at least 1 to 1).
bool FrameGate(int& N);

// `forward` with a uniform random offset in [−spread, spread] added to each component.
pd::Vector3 Spread(const pd::Vector3& forward, float spread);

struct BulletHit {
  pd::Vector3 end;                   // where the bullet stopped (or the end of its range)
  pd::GameObject* struck = nullptr;  // the first object hit
  bool officerHit = false;           // it was the officer, and he took the damage
};
// One bullet from `from` along `direction` (any length), at most `range` long. The shooter's own
// colliders are passed through; the first other collider stops it. If that one is tagged "Player"
// (or "PolicePlayer" when `policePlayerToo`), the health on it or a parent takes `damage`.
BulletHit FireBullet(pd::GameObject& shooter, const pd::Vector3& from, const pd::Vector3& direction, float range,
                     float damage, bool policePlayerToo);

// The close-combat fighters' sight: a ray from `eye` towards the officer, of any length, sees
// him whenever it hits any collider other than the fighter's own.
bool SightRayHits(pd::GameObject& self, const pd::Vector3& eye);

// Turns `self` about the vertical to face `target` (no tilt).
void FaceFlat(pd::Transform& self, const pd::Vector3& target);

// Whether `go` is `self` or under it.
bool IsOwn(const pd::GameObject& self, const pd::GameObject& go);

// The first collider along the ray from `from` along the unit `dir` within `range` that is not
// `self`'s own, into `out`. A ray aimed at something `targetDistance` away is looked along first
// only as far as just past it (it meets whatever stands there or before it), and goes on to
// `range` only when that finds nothing: the same answer, without walking the ray across the city.
bool FirstHitPast(pd::GameObject& self, const pd::Vector3& from, const pd::Vector3& dir, float targetDistance,
                  float range, int layerMask, pd::QueryTriggerInteraction q, pd::RaycastHit& out);

}  // namespace game::combat
