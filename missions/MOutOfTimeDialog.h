#pragma once
// The out-of-time dialog: the countdown ran out. Play stops under it; the player can watch a
// rewarded ad for three more minutes, go on without, restart the city or go home.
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
  pd::RewardedAdRequest ad_;
};

}  // namespace game
