#pragma once
// On a figure that rides a bike (a traffic rider): while enabled its hands hold the handlebar's
// points given by UpdateBikeHanks, and its own hand placement is off; disabled, the hands are its
// own again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BikeHandleIK : public pd::Component {
 public:
  pd::Ref<pd::GameObject> leftHand, rightHand;
  bool activeIK = false;

  void UpdateBikeHanks(pd::GameObject* left, pd::GameObject* right);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
};

}  // namespace game
