/*
 * Counts robber deaths from SetUpJob until TearDownJob and shows the end scene when enough have
 * died.
 */
#include "mission_kinds/elimination/BankHeistMission.h"

#include "combat/MTargetEnemeyAI.h"

namespace game {

void BankHeistMission::SetUpJob() {
  OpenCutScene();
  diedEnemies = 0;
  if (pd::GameObject* end = endCutScene.get()) end->SetActive(false);
  // Subscribed before the robbers are created, so that no death goes uncounted.
  MTargetEnemeyAI::OnDead.Subscribe(this, &BankHeistMission::EnemyDied);
  SpawnEnemies();
}

void BankHeistMission::OnEnemySpawned(pd::GameObject& enemy) {
  if (isGangsterSquad) MarkEnemy(enemy);
}

void BankHeistMission::EnemyDied() {
  ++diedEnemies;
  // With the default of 3, the third death shows the scene; a fourth would merely activate it
  // again.
  if (diedEnemies >= gansterToKill)
    if (pd::GameObject* end = endCutScene.get()) end->SetActive(true);
}

void BankHeistMission::TearDownJob() {
  MTargetEnemeyAI::OnDead.Unsubscribe(this, &BankHeistMission::EnemyDied);
  CutSceneJob::TearDownJob();
}

const pd::MethodTable& BankHeistMission::Methods() const {
  static const pd::MethodTable table(&EliminationJob::Methods(), {{"EnemyDied", &BankHeistMission::EnemyDied}});
  return table;
}

}  // namespace game
