/*
 * Turns the deaths of the bosses into the mission's result. Only GangsterRunOnly::OnDie is
 * counted, so killing the guards made by SpawnEnemies does not advance the job.
 */
#include "mission_kinds/elimination/GangsterMeeting.h"

#include "core/ZirodaController.h"
#include "mission_kinds/elimination/GangsterRunOnly.h"

namespace game {

void GangsterMeeting::SetUpJob() {
  OpenCutScene();
  gangsterKilled = 0;
  GangsterRunOnly::OnDie.Subscribe(this, &GangsterMeeting::OnGangsterDied);
  for (const auto& b : gangsterBoss)
    if (pd::GameObject* boss = b.get()) {
      MarkEnemy(*boss);
      boss->SetActive(true);
    }
  SpawnEnemies();
}

void GangsterMeeting::OnGangsterDied() {
  // The exact comparison reports completion once: the first death returns here, and so would a
  // third.
  if (++gangsterKilled != 2) return;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionComplete();
}

void GangsterMeeting::TearDownJob() {
  // Without this, deaths after the job would still be counted.
  GangsterRunOnly::OnDie.Unsubscribe(this, &GangsterMeeting::OnGangsterDied);
  CutSceneJob::TearDownJob();
}

const pd::MethodTable& GangsterMeeting::Methods() const {
  static const pd::MethodTable table(&EliminationJob::Methods(),
                                     {{"OnGangsterDied", &GangsterMeeting::OnGangsterDied}});
  return table;
}

}  // namespace game
