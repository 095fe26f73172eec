/*
 * Copies the pose of the target objects onto the hand objects in LateUpdate, for each hand whose
 * flag is on.
 */
#include "menus/MenuGunIK.h"

#include "platform/core/GameObject.h"

namespace game {

namespace {
// If either object is missing, the hand keeps its animated pose.
void Follow(const pd::Ref<pd::GameObject>& hand, const pd::Ref<pd::GameObject>& target) {
  pd::GameObject* h = hand.get();
  pd::GameObject* t = target.get();
  if (h && t) h->transform().SetPositionAndRotation(t->transform().position(), t->transform().rotation());
}
}  // namespace

void MenuGunIK::LateUpdate() {
  if (enableRightHand) Follow(rightHand, rightHandIK);
  if (enableLeftHand) Follow(leftHand, leftHandIK);
}

}  // namespace game
