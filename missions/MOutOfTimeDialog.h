#pragma once
// The out-of-time dialog: the countdown ran out. Play stops under it; the player can watch a
// rewarded ad for three more minutes, go on without (the job is failed), restart the city or go
// home.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/RewardedAdRequest.h"

namespace game {

class MOutOfTimeDialog : public pd::Component {
 public:
  static inline pd::Event<> OnMissionFailed;

  void OnEnable() override;
  void OnDisable() override;
  void GetMoreTime();
  void ResumeGame();
  void Restart();
  void GoHome();

  const pd::MethodTable& Methods() const override;

 private:
  void Close();  // play back, the dialog hidden; the job goes on

  pd::RewardedAdRequest ad_;
};

}  // namespace game
