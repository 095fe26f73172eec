#pragma once
// The air-defence job: the officer takes his post by the gun and a wave of enemy planes flies in
// at the defended spot. Every plane of the wave shot down wins the job; a plane that gets through
// fails it. (The countdown, the officer's death and a restart end it too.)
#include <string>
#include <vector>

#include "missions/MissionFrame.h"

namespace game {

class ZeroMissionOne : public MissionFrame {
 public:
  static constexpr int kWave = 4;
  static constexpr const char* kGotThrough = "AN ENEMY PLANE GOT THROUGH";

  std::string redBaronPlane;  // the enemy plane's template
  std::vector<pd::Ref<pd::GameObject>> spawnPoints;
  pd::Ref<pd::GameObject> Gun;
  pd::Ref<pd::GameObject> gunSpawnPoint;
  pd::Ref<pd::GameObject> GunCamera;
  std::vector<pd::Ref<pd::GameObject>> waveOneSpawnPoints;
  std::vector<pd::Ref<pd::GameObject>> waveOneMovePoints;
  pd::Ref<pd::GameObject> targetPoint;

  // The wave: one plane per pair of spawn and move points, at most four.
  void ActivateFirstWave();
  void SpawnEnemies() {}
  const std::vector<pd::Ref<pd::GameObject>>& planes() const { return planes_; }

  void Update() override;

  const pd::MethodTable& Methods() const override;

 protected:
  bool HidesGiversAfterIntro() const override { return true; }
  void SetUpJob() override;
  void OnIntroEnded() override;
  void TearDownJob() override;

 private:
  std::vector<pd::Ref<pd::GameObject>> planes_;
  bool decided_ = false;
};

}  // namespace game
