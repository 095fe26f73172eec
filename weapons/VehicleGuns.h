#pragma once
// The guns fitted to a vehicle (the helicopter's machine gun and rocket pods, the plane's wing guns).
// They are live only while the officer is at the controls: getting in switches them on and shows
// the crosshair (and, with rocket pods, the ROCKETS button); getting out switches them off, so a
// parked or pooled vehicle never fires. The pods send one rocket per press of "Fire2" or the
// button, from each pod in turn.
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pd {
class DriveSource;
}

namespace game {

class FireRocket;

class VehicleGuns : public pd::Component {
 public:
  // The vehicle whose guns the officer holds now (the on-screen button fires its pods).
  static inline pd::ClassWide<pd::Ref<VehicleGuns>> manned;

  pd::Ref<pd::DriveSource> seat;
  std::vector<pd::Ref<pd::Component>> guns;  // the bullet guns, switched with the seat
  pd::Ref<FireRocket> rockets;
  std::vector<pd::Ref<pd::GameObject>> pods;  // the rockets' muzzles, used in turn
  pd::Ref<pd::GameObject> crossHair;          // shown while manned
  pd::Ref<pd::GameObject> rocketButton;       // shown while manned, with pods

  bool isManned() const { return manned_; }
  int rocketsFired() const { return rocketsFired_; }
  // One rocket from the next pod; false when not manned or without pods.
  bool FireRockets();

  void Update() override;
  void OnDisable() override;

  const pd::MethodTable& Methods() const override;

 private:
  void Man(bool on);
  void FireByName() { FireRockets(); }
  bool manned_ = false;
  size_t nextPod_ = 0;
  int rocketsFired_ = 0;
};

}  // namespace game
