#pragma once
// The way out of the station: until the officer has left it once, a hint points him to the exit
// two seconds after he arrives. Walking into the exit volume shows the exit button (the first time
// in a visit also an interstitial advert); the button takes him out into the city.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class PoliceStationExit : public pd::Component {
 public:
  static constexpr const char* kExitHint = "Exit From Police Station";
  static constexpr float kExitHintDelay = 2.f;
  static constexpr float kExitHintSeconds = 3.f;

  pd::Ref<pd::GameObject> exitButton;
  bool shownAd = false;  // once per visit

  void Start() override;
  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;
  void SwitchScene();
  void ShowExitHint();
  // Interstitial adverts asked for since the officer arrived (by the exit or anything else).
  int interstitialsThisVisit() const;

  const pd::MethodTable& Methods() const override;

 private:
  int interstitialsAtArrival_ = 0;
};

}  // namespace game
