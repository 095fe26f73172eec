#pragma once
// A black panel that switches itself off after `time` seconds of real time once it is shown.
#include "platform/core/Component.h"

namespace game {

class BgBlack : public pd::Component {
 public:
  float time = 0.f;

  void OnEnable() override;

 private:
  pd::Routine HideLater();
};

}  // namespace game
