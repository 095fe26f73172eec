#pragma once
// The officers' gang-squad job: the frame's intro, then the squad in the streets. With
// `isGangsterSquad` every enemy carries an enemy indicator and each gunman's death raises the
// game state's kill count; the death that reaches `gansterToKill` completes the job (MEnemyAI).
#include "mission_kinds/elimination/EliminationJob.h"

namespace game {

class OKMission : public EliminationJob {
 public:
  static constexpr const char* kMissionType = "MOfficersDealer";

  const pd::MethodTable& Methods() const override;

 protected:
  void SetUpJob() override;
  void OnEnemySpawned(pd::GameObject& enemy) override;
};

}  // namespace game
