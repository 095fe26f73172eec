#pragma once
// The death dialog, opened when the officer dies. Play stops under it. A rewarded ad brings him
// back (in a boat or flying, his vehicle is set going again; on foot or in a car, at his spawn
// point) and the job goes on; closing it ends the running job the way a failure does and brings
// him back at his spawn point in free roam, with the givers shown again; restart and home load a
// scene.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RewardedAdRequest.h"
#include "platform/ui/Widgets.h"

namespace game {

class MDeadDialog : public pd::Component {
 public:
  static constexpr float kCloseDelay = 0.5f;

  pd::Ref<pd::CanvasGroup> cGroup;
  static inline pd::Event<> OnMissionFailed;

  void OnEnable() override;
  void OnDisable() override;
  void RefillHealth();
  void ResumeGame();
  void CloseDialog();
  void Restart();
  void GoHome();

  const pd::MethodTable& Methods() const override;

 private:
  void Revive();
  pd::Routine CloseAfterDelay();
  pd::RewardedAdRequest ad_;
};

}  // namespace game
