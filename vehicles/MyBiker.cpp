/*
 * Ties a rider to a bike: SetRider switches the posing on or off, and Update passes the bike's
 * steering and grip points to the rider's animator and limb targets.
 */
#include "vehicles/MyBiker.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "vehicles/LimbTargets.h"

namespace game {

void MyBiker::Awake() {
  if (!bikeController) bikeController = GetComponent<pd::BikeController>();
  // Copied once, here: a controller assigned after Awake drives Update but does not bring its own
  // points.
  if (pd::BikeController* b = bikeController.get()) IKPoints = b->IKPoints;
}

void MyBiker::SetRider(pd::GameObject* rider) {
  // This has to come before player is overwritten, since the old rider's limbs are reached through
  // it.
  if (!rider)
    if (LimbTargets* limbs = player ? player->GetComponent<LimbTargets>() : nullptr) limbs->ClearAll();
  player = pd::Ref<pd::GameObject>(rider);
  ikActive = rider != nullptr;
  if (rider) LimbTargets::Of(rider);
}

void MyBiker::Update() {
  pd::BikeController* bike = bikeController.get();
  pd::GameObject* rider = player.get();
  if (!bike || !rider || !ikActive) return;
  steer = bike->steerInput;
  speed = bike->forwardSpeed();
  grounded = bike->groundedWheels() > 0;
  if (auto* anim = rider->GetComponent<pd::Animator>()) anim->SetFloat("right", steer);
  auto* limbs = rider->GetComponent<LimbTargets>();
  if (!limbs) return;
  limbs->Set(Limb::LeftHand, IKPoints.leftHand.get());
  limbs->Set(Limb::RightHand, IKPoints.rightHand.get());
  limbs->Set(Limb::RightFoot, IKPoints.rightFoot.get());
  // At exactly 3 the foot still gets nullptr, as the comparison is strict.
  limbs->Set(Limb::LeftFoot, speed > kFootUpSpeed ? IKPoints.leftFoot.get() : nullptr);
}

}  // namespace game
