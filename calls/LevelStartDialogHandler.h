#pragma once
// The call-quest dialog's buttons: continue accepts the offer, abort declines it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class GameLevelCallManager;

class LevelStartDialogHandler : public pd::Component {
 public:
  pd::Ref<pd::Text> DetailText;
  pd::Ref<GameLevelCallManager> QDM;
  bool InputFlag = true;

  void ContinueClicked();
  void AbordClicked();
  void SetDialog(const std::string& text);
  void ShowRewardedAd() { InputFlag = false; }

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
