#pragma once
// A gang member who has seen the officer: he runs away (type 0), shoots with his pistol (1) or his
// rifle (2). His patrol and eyes are switched off while he fights; he leaves the city when the job
// fails or passes.
#include "combat/CloseCombat.h"

namespace game {

class MTargetEnemeyAI;
class MEnemyFOV;

class EnemyHitBehvaior : public CloseCombat {
 public:
  pd::Ref<MTargetEnemeyAI> mTargetAI;
  pd::Ref<MEnemyFOV> mEnemyFOV;
  float rifleTempDelay = 0.f;
  bool isEnd = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const pd::MethodTable& Methods() const override;

 protected:
  bool TracerOnBullet() const override { return behaviorType == 1; }
  bool HitsPolicePlayer() const override { return true; }
  void ShotEffect() override;
  void AfterDelayStep() override;
  void OnChaseStart() override;
  bool DropsMeleeTarget() const override { return false; }

 private:
  void DestroyMe();
  void Subscribe(bool on);
};

}  // namespace game
