#pragma once
// Offers full health for a rewarded ad; play stops while it is open.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/RewardedAdRequest.h"

namespace game {

class RefillHealthDialog : public pd::Component {
 public:
  // The player's health display; told "ShowHealthFillDialog" (true) when the health is refilled.
  pd::Ref<pd::GameObject> attributor;

  void OnEnable() override;
  void OnDisable() override;
  void WatchAd();
  void NoButton();

  const pd::MethodTable& Methods() const override;

 private:
  pd::RewardedAdRequest ad_;
};

}  // namespace game
