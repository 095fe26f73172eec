#pragma once
// What the officer's weapons add to his gun: with the rocket launcher in hand each shot sends a
// pooled rocket from the muzzle towards the crosshair (the hub's fire point, with the aim assist
// of its launcher); with the sniper rifle in hand the rifle is up (the scope's narrow view) and
// its model shows on his shoulder. The launcher's tube shows while it is in hand.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class EquipUnequip;
class GunShot;
}  // namespace pd

namespace game {

class FireRocket;

class OfficerWeapons : public pd::Component {
 public:
  pd::Ref<FireRocket> launcher;
  pd::Ref<pd::GameObject> launcherModel;  // shown while the launcher is in hand
  pd::Ref<pd::GameObject> sniperRifle;    // carries MSniperRifle; active while the rifle is in hand
  int rocketsFired() const { return rockets_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnItemChanged(int index);
  void OnShot(pd::Vector3 end, pd::GameObject* victim);
  void PlaceMarkers();
  pd::Ref<pd::GunShot> gun_;
  pd::Ref<pd::EquipUnequip> equip_;
  bool launcherInHand_ = false;
  int rockets_ = 0;
};

}  // namespace game
