#pragma once
// The flying HUD: height above the ground and ground speed of the machine the officer flies (the
// helicopter, jet pack or plane), shown while he flies and hidden otherwise. The texts change only
// when the whole number shown changes, into strings that keep their room, so it allocates nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Text;
}

namespace game {

class FlightDisplay : public pd::Component {
 public:
  // Height shown when there is nothing below within reach.
  static constexpr int kNothingBelow = 9999;

  pd::Ref<pd::Text> heightText;
  pd::Ref<pd::Text> speedText;
  pd::Ref<pd::GameObject> panel;  // shown while flying

  // "<size=50>{0}</size> <i>m AGL</i>" and "<size=50>{0}</size> <i>m/s</i>" with the number.
  static void HeightText(int metres, std::string& out);
  static void SpeedText(int metresPerSecond, std::string& out);

  void Awake() override;
  void LateUpdate() override;

 private:
  int shownHeight_ = -1, shownSpeed_ = -1;
};

}  // namespace game
