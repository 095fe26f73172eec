#pragma once
// The inside of a car as the driver sees it: at night its lamp (`headLight`) is lit and the
// `windows` (day glare) are hidden, by day the reverse; enabled at night it lights up at once. It
// listens for night and day from its first enable until it is destroyed (the car it is in is
// woken and parked away often; that subscribes nothing).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Car_Interior_View : public pd::Component {
 public:
  pd::Ref<pd::GameObject> headLight, windows;
  bool isLightOn = false;

  void OnEnable() override;
  void OnDestroy() override;
  void OnNightTime();
  void OnDayTime();

 private:
  bool listening_ = false;
};

}  // namespace game
