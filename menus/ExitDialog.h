#pragma once
// "Quit the game?": yes quits, no closes the dialog.
#include "platform/core/Component.h"

namespace game {

class ExitDialog : public pd::Component {
 public:
  void OnEnable() override;
  void NoButton();
  void YesButton();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
