#pragma once
// A city pedestrian who turns on the officer: a pistol shooter (type 1) or a hand-to-hand fighter
// (type 2; an attacked pedestrian never runs away). While he fights his walker is out of traffic;
// when he is switched off he comes back peaceful and his walker goes back to the traffic pool.
// A walker's body is a trigger (cars pass through him); while he fights it is solid, so the
// officer's bullets stop at him as at any gunman.
#include "combat/CloseCombat.h"

namespace pd {
class Collider;
}

namespace game {

class HitBehvaior : public CloseCombat {
 public:
  float chaseWait = 1.f;
  std::array<pd::Ref<pd::GameObject>, 4> hitColliders;  // left foot, right foot, left fist, right fist
  bool isHit = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void EnableLeftFootCollider() { SetBlow(0, true); }
  void EnableRightFootCollider() { SetBlow(1, true); }
  void EnableLeftPunchCollider() { SetBlow(2, true); }
  void EnableRightPunchCollider() { SetBlow(3, true); }
  void DisableHitCollider();
  void HitDelay() { isHit = true; }

  const pd::MethodTable& Methods() const override;

 protected:
  void LeftBehind() override;

 private:
  void SetBlow(int i, bool on);
  void WalkerInTraffic(bool on);
  pd::VehicleAI* walker_ = nullptr;
  pd::Collider* solidBody_ = nullptr;  // his walker's trigger body, made solid while he fights
};

}  // namespace game
