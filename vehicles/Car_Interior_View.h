#pragma once
// The inside of a car as the driver sees it: at night its lamp (`headLight`) is lit and the
// `windows` (day glare) are hidden, by day the reverse; enabled at night it lights up at once. It
// listens for night and day only while enabled.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Car_Interior_View : public pd::Component {
 public:
  pd::Ref<pd::GameObject> headLight, windows;
  bool isLightOn = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnNightTime();
  void OnDayTime();
};

}  // namespace game
