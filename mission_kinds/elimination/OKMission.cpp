#include "mission_kinds/elimination/OKMission.h"

#include "core/MGameManager.h"

namespace game {

void OKMission::SetUpJob() {
  // A fresh count for this run, whatever an earlier run left.
  if (isGangsterSquad) MGameManager::Instance().GangsterKilledCount = 0;
  SpawnEnemies();
}

void OKMission::OnEnemySpawned(pd::GameObject& enemy) {
  if (!isGangsterSquad) return;
  MGameManager& gm = MGameManager::Instance();
  gm.MissionType = kMissionType;
  gm.TotalGangsterToKill = gansterToKill;
  MarkEnemy(enemy);
}

const pd::MethodTable& OKMission::Methods() const {
  static const pd::MethodTable table(&EliminationJob::Methods(), {});
  return table;
}

}  // namespace game
