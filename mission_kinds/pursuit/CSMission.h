#pragma once
// Recover stolen cars. The intro's statements run with the timer on; the job puts each stolen car
// of `cars` at its `spawnPoint` with a car indicator, and the guards of `guards` at `spawnPoints`
// on their `guardsPath` routes. When the officer takes a stolen car the giver asks for the
// parking point (SpawnParkPoint); driving the car into it completes the job. Losing an undelivered
// stolen car fails it. Lists shorter than `cars` or `guards` leave the missing entries out.
#include <string>
#include <vector>

#include "missions/MissionFrame.h"

namespace game {

class StolenCar;

class CSMission : public MissionFrame {
 public:
  pd::Ref<pd::GameObject> CamPosition;
  std::vector<std::string> cars;                     // stolen car templates
  std::vector<pd::Ref<pd::GameObject>> spawnPoint;
  std::vector<std::string> parkingPrefab;  // templates
  std::vector<pd::Ref<pd::GameObject>> parkingSpawnPoint;
  bool doHaveGuards = false;
  std::vector<std::string> guards;  // templates
  std::vector<pd::Ref<pd::GameObject>> spawnPoints;
  std::vector<std::vector<pd::Vector3>> guardsPath;  // one patrol route per guard

 private:
  int carParkedCount = 0;

 public:
  pd::Ref<pd::GameObject> t;  // the last parking point made

  CSMission() {
    minutes = 1;
    seconds = 30;
    objective = "RECOVER STOLEN ASSETS";
  }

  void SpawnParkPoint();
  // The stolen cars this run made (destroyed ones are gone).
  std::vector<StolenCar*> StolenCars() const;

  const pd::MethodTable& Methods() const override;

 protected:
  float SkipButtonDelay() const override { return 2.f; }
  bool HidesGiversAfterIntro() const override { return true; }
  bool EndsOnFailure() const override { return true; }
  float LaterStatementDelay() const override { return 3.5f; }
  void SetUpJob() override;
  void TearDownJob() override;

 private:
  void SpawnEnemies();
  std::vector<pd::Ref<pd::GameObject>> made_;    // stolen cars and guards of this run
  std::vector<pd::Ref<pd::GameObject>> points_;  // every parking point of this run
};

}  // namespace game
