/*
 * Runs the door and hand effects of a seated driver from the component's own enable and disable.
 * Enabling opens the door and schedules the shutting by name, so "CloseDoor" has to stay in the
 * method table. Disabling undoes what seating set up, the hand goals included.
 */
#include "vehicles/CarDriver.h"

#include "core/MAudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "vehicles/Car_Interior_View.h"
#include "vehicles/LimbTargets.h"

namespace game {

namespace {
MAudioManager* Audio() { return MAudioManager::Instance.get().get(); }
}  // namespace

void CarDriver::OnEnable() {
  if (MAudioManager* a = Audio()) a->OpenCarDoorClip();
  if (pd::Animator* car = carAnim.get()) car->SetTrigger("OpenCloseDoor");
  // Opening and shutting raise the same trigger, so this delayed call is the second half of a
  // pair.
  Invoke("CloseDoor", 1.f);
}

void CarDriver::CloseDoor() {
  if (MAudioManager* a = Audio()) a->CloseCarDoorClip();
  if (pd::Animator* car = carAnim.get()) car->SetTrigger("OpenCloseDoor");
}

void CarDriver::OnDisable() {
  // Without this a shutting still pending would sound and move the door after the driver has left.
  CancelInvoke("CloseDoor");
  if (pd::Animator* car = carAnim.get()) car->SetTrigger("CarExit");
  if (Car_Interior_View* view = interiorView.get()) view->gameObject()->SetActive(false);
  if (auto* limbs = GetComponent<LimbTargets>()) limbs->ClearHands();
}

void CarDriver::AssignHandsIK(pd::GameObject* left, pd::GameObject* right) {
  leftHandIK = pd::Ref<pd::GameObject>(left);
  rightHandIK = pd::Ref<pd::GameObject>(right);
  // Of adds the limb component when the figure has none; a null wheel point ends up with weight 0,
  // so that hand stays free.
  LimbTargets* limbs = LimbTargets::Of(gameObject());
  limbs->Set(Limb::LeftHand, left, 1.f);
  limbs->Set(Limb::RightHand, right, 1.f);
}

void CarDriver::HideBodyMesh(bool hide) {
  for (const auto& m : bodyMeshes)
    if (pd::GameObject* g = m.get()) g->SetActive(!hide);
}

const pd::MethodTable& CarDriver::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {
      {"CloseDoor", &CarDriver::CloseDoor},
      {"HideBodyMesh", &CarDriver::HideBodyMesh},
  });
  return table;
}

}  // namespace game
