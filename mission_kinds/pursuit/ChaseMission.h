#pragma once
// Bust a speeding car. The target cars stand in the scene under the job; when the job starts they
// are put back at their starts and their AI drivers take them off through the traffic. The officer
// is frozen through the intro (its statements with their voice clips, the timer already running);
// then he drives after `cars[0]`, which carries the screen indicator and the chase bust (BustMe).
// A full busting bar calls MissionDone: the end cut-scene at the bust place, and 5 s later the job
// is complete. Otherwise only the timer, the officer's death or a failure ends it.
#include <string>
#include <vector>

#include "mission_kinds/pursuit/BustJob.h"
#include "platform/core/Math.h"

namespace pd {
class AudioSource;
}

namespace game {

class ChaseMission : public BustJob {
 public:
  static constexpr float kSkipButtonSeconds = 12.f;
  static constexpr float kLaterStatementSeconds = 3.5f;

  std::vector<pd::Ref<pd::GameObject>> cars;
  pd::Ref<pd::AudioSource> audioSource;
  std::vector<std::string> clips;  // one voice clip per statement, same index; missing ones are silent

 private:
  int carParkedCount = 0;  // not used by the chase

 public:
  ChaseMission() {
    minutes = 1;
    seconds = 30;
    objective = "BUST HIGH SPEED CAR";
  }

  void MissionDone();
  void DisableCutScene();
  void SpawnEnemyCar() {}
  bool busted() const { return busted_; }

  const pd::MethodTable& Methods() const override;

 protected:
  float SkipButtonDelay() const override { return kSkipButtonSeconds; }
  bool EndsOnFailure() const override { return true; }
  float LaterStatementDelay() const override { return kLaterStatementSeconds; }
  void OnStatementShown(int index) override;
  void SetUpJob() override;
  void OnIntroEnded() override;
  void TearDownJob() override;

 private:
  void ResetTargets();
  struct Start {
    pd::Vector3 position;
    pd::Quaternion rotation;
  };
  std::vector<Start> starts_;  // where each target car stood when the city was built
  bool busted_ = false;
};

}  // namespace game
