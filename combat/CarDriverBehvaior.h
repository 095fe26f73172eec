#pragma once
// The driver of a traffic vehicle who turns on the officer: enabled while he sits in it, he cries
// out, gets off and, 3 s later, stands as a fighter: a pistol shooter (type 1) or a hand-to-hand
// fighter (type 2), or he runs away (type 0; struck by the officer he turns and fights). He is
// destroyed rather than switched off when he gets away or is left behind.
#include "combat/CloseCombat.h"

namespace game {

class CarDriverBehvaior : public CloseCombat {
 public:
  static constexpr float kActivateSeconds = 3.f;

  std::array<pd::Ref<pd::GameObject>, 4> hitColliders;  // left foot, right foot, left fist, right fist
  bool isActive = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void EnableLeftFootCollider() { SetBlow(0, true); }
  void EnableRightFootCollider() { SetBlow(1, true); }
  void EnableLeftPunchCollider() { SetBlow(2, true); }
  void EnableRightPunchCollider() { SetBlow(3, true); }
  void DisableHitCollider();
  // On his feet and fighting: his body solid again, armed for his type, his agent on.
  void ActiveBehavior();

  const pd::MethodTable& Methods() const override;

 protected:
  bool HitsPolicePlayer() const override { return true; }
  bool PlaysHitParticle() const override { return false; }
  int CowerOdds() const override { return 6; }
  int CowerDraw() const override { return 2; }
  void LeftBehind() override;
  void FledFarEnough() override;
  void StruckWhileFleeing() override;

 private:
  void SetBlow(int i, bool on);
};

}  // namespace game
