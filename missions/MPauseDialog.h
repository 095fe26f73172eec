#pragma once
// The pause dialog: play stops and an interstitial ad is asked for; resume, restart or go home.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MPauseDialog : public pd::Component {
 public:
  pd::Ref<pd::CanvasGroup> cGroup;
  static inline pd::Event<> OnMissionRestart;
  std::string homeScene = "MainMenu";

  void OnEnable() override;
  void OnDisable() override;
  void ResumeGam();
  void Restart();
  void GoHome();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
