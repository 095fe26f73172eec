#pragma once
// The ad countdown: "AD SHOWING IN 5" counting down each second of game time; at 0 the loading
// overlay shows (when the device is online) and the countdown closes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MAdDialog : public pd::Component {
 public:
  static constexpr int kSeconds = 5;

  pd::Ref<pd::Text> adText;
  pd::Ref<pd::GameObject> adsloading;

 private:
  int t = kSeconds;

 public:
  void OnEnable() override;
  int secondsLeft() const { return t; }

 private:
  void Draw();
  pd::Routine CountDown();
};

}  // namespace game
