#pragma once
// Answer a complaint about an offender. No time limit and the officer is not frozen: the intro's
// statements, then the givers hide and the officer goes to the offender (`cars[0]`, marked on
// screen). The scene's event that settles the complaint reaches the busting giver, which calls
// ActivateEndCutScene (or UpdateProgress): the end cut-scene, and 5 s later the job is complete.
#include <string>
#include <vector>

#include "mission_kinds/pursuit/BustJob.h"

namespace game {

class ComplaintMission : public BustJob {
 public:
  pd::Ref<pd::GameObject> CamPosition;
  std::vector<pd::Ref<pd::GameObject>> cars;
  std::vector<pd::Ref<pd::GameObject>> spawnPoint;
  std::vector<std::string> parkingPrefab;  // templates
  std::vector<pd::Ref<pd::GameObject>> parkingSpawnPoint;

 private:
  int carParkedCount = 0;

 public:
  pd::Ref<pd::GameObject> t;  // the last parking point made

  ComplaintMission() {
    minutes = 1;
    seconds = 30;
    objective = "BUST HIGH SPEED CAR";
  }

  void UpdateProgress();
  void ActivateEndCutScene() { UpdateProgress(); }
  void EndCutSceneDone();
  void SpawnParkPoint();
  void SpawnEnemyCar() {}
  bool settled() const { return settled_; }

  const pd::MethodTable& Methods() const override;

 protected:
  float SkipButtonDelay() const override { return 2.f; }
  bool HidesGiversAfterIntro() const override { return true; }
  bool HasCountdown() const override { return false; }
  float LaterStatementDelay() const override { return 3.5f; }
  void SetUpJob() override;
  void TearDownJob() override;

 private:
  bool settled_ = false;
};

}  // namespace game
