#pragma once
// The station door in the city: the officer walking up to it is offered the enter button (and the
// hub's dialog canvas comes up with it); walking away takes both down again.
#include "platform/core/Component.h"

namespace game {

class PoliceStationEnter : public pd::Component {
 public:
  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;

 private:
  static void ShowEnterButton(bool show);
};

}  // namespace game
