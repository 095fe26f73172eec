#pragma once
// The failed dialog: opened by the hub's MissionFailed(message). It ends the mission, tells the
// mission's listeners, hides the countdown and reports the failure to analytics and attribution.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MissionFailedDialog : public pd::Component {
 public:
  static constexpr const char* kDefaultMessage = "BETTER TRY NEXT TIME";

  static inline pd::Event<> OnMissionFailed;
  pd::Ref<pd::GameObject> zirodaStory;
  pd::Ref<pd::GameObject> timer;
  pd::Ref<pd::Text> message;

  void OnEnable() override;
  void DisableMe();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
