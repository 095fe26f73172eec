#pragma once
// The bank robbery: the opening cut-scene, the robbers in and around the bank; each robber's death
// (MTargetEnemeyAI.OnDead) is counted, and the one that reaches `gansterToKill` shows the end
// cut-scene, which completes the job.
#include "mission_kinds/elimination/CutSceneJob.h"

namespace game {

class BankHeistMission : public CutSceneJob {
 public:
  pd::Ref<pd::GameObject> endCutScene;

  void EnemyDied();
  int died() const { return diedEnemies; }

  const pd::MethodTable& Methods() const override;

 protected:
  float SkipButtonDelay() const override { return 15.f; }
  void SetUpJob() override;
  void OnEnemySpawned(pd::GameObject& enemy) override;
  void TearDownJob() override;

 private:
  int diedEnemies = 0;
};

}  // namespace game
