#pragma once
// The officer's gun: while an item set of kind Gun is in hand, "Fire1" held (or Fire()) shoots at
// the item's fire rate. Each shot is a ray from the aim (the aim source's position and forward when
// set, the on-foot camera usually; else the character's chest and facing), at most the item's
// range long; the first body hit that has a Health takes the item's damage. An item set that is not
// `hitscan` (a launcher) casts no ray: onShot tells the game, which fires its projectile.
#include "platform/character/Ability.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class GunShot : public Ability {
 public:
  Ref<GameObject> aimSource;
  int hitLayers = ~(1 << 2);
  float chestHeight = 1.4f;

  // Each shot: where it ended (the hit point, or the end of the range) and what it hit (or nullptr).
  Event<Vector3, GameObject*> onShot;

  // One shot now if the gun is ready; false when no gun is in hand or it is still cycling.
  bool Fire();
  int shotsFired() const { return shots_; }
  // Where the last shot left the gun and where it ended.
  Vector3 lastShotFrom() const { return lastFrom_; }
  Vector3 lastShotEnd() const { return lastEnd_; }

  bool CanStartAbility() const override;
  void Update() override;
  const MethodTable& Methods() const override;

 protected:
  void AbilityStarted() override;

 private:
  void Shoot();
  void FireByName() { Fire(); }
  double nextShot_ = 0;
  int shots_ = 0;
  Vector3 lastFrom_, lastEnd_;
};

}  // namespace pd
