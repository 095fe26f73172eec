#pragma once
// The gang meeting: two bosses meet under guard. Walking up to the meeting (EnterTrigger) sends the
// bosses running; the second boss's death completes the job, and a boss who gets more than 150
// away fails it (GangsterRunOnly).
#include <vector>

#include "mission_kinds/elimination/CutSceneJob.h"

namespace game {

class GangsterMeeting : public CutSceneJob {
 public:
  std::vector<pd::Ref<pd::GameObject>> gangsterBoss;

  void OnGangsterDied();
  int killed() const { return gangsterKilled; }

  const pd::MethodTable& Methods() const override;

 protected:
  float SkipButtonDelay() const override { return 10.f; }
  void SetUpJob() override;
  void TearDownJob() override;

 private:
  int gangsterKilled = 0;
};

}  // namespace game
