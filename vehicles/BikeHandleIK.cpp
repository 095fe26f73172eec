/*
 * Passes the two grip points to the figure's LimbTargets on enabling, and clears the hands on
 * disabling.
 */
#include "vehicles/BikeHandleIK.h"

#include "vehicles/LimbTargets.h"

namespace game {

void BikeHandleIK::UpdateBikeHanks(pd::GameObject* left, pd::GameObject* right) {
  leftHand = pd::Ref<pd::GameObject>(left);
  rightHand = pd::Ref<pd::GameObject>(right);
  // Points given while disabled are just stored; OnEnable applies them later.
  if (isActiveAndEnabled()) Apply();
}

void BikeHandleIK::OnEnable() {
  activeIK = true;
  Apply();
}

void BikeHandleIK::OnDisable() {
  activeIK = false;
  if (auto* limbs = GetComponent<LimbTargets>()) limbs->ClearHands();
}

void BikeHandleIK::Apply() {
  LimbTargets* limbs = LimbTargets::Of(gameObject());
  limbs->Set(Limb::LeftHand, leftHand.get());
  limbs->Set(Limb::RightHand, rightHand.get());
}

}  // namespace game
