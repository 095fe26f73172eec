#pragma once
// What being busted by the police means for the officer: the hunt is over (its stars cleared, its
// cars and crews gone), "BUSTED" shows on the screen for `showSeconds`, and he is taken back to
// the station: on foot he stands at `station`; seated, the vehicle he is in is put on the street
// beside it (`vehicleOffset` from it, facing `vehicleYaw`) with him still at the wheel.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class OfficerBusted : public pd::Component {
 public:
  pd::Ref<pd::GameObject> notice;
  pd::Ref<pd::GameObject> station;
  pd::Vector3 vehicleOffset{-8.f, 0.f, 5.f};
  float vehicleYaw = 90.f;
  float showSeconds = 3.f;

  void OnEnable() override;
  void OnDisable() override;
  void TakeBack();
  void HideNotice();

  const pd::MethodTable& Methods() const override;

 private:
  void OnHuntEnded(bool busted);
};

}  // namespace game
