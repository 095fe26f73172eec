/*
 * Keeps the rider's foot goals matched to the two enable flags, refreshed every update so a flag
 * can change in flight.
 */
#include "vehicles/JetPackIK.h"

#include "platform/core/GameObject.h"
#include "vehicles/LimbTargets.h"

namespace game {

void JetPackIK::SetRider(pd::GameObject* who) {
  // The old rider's goals must go before `rider` is overwritten, or they would stay on him.
  if (!who)
    if (LimbTargets* limbs = rider ? rider->GetComponent<LimbTargets>() : nullptr) limbs->ClearAll();
  rider = pd::Ref<pd::GameObject>(who);
  // Adds the limb component now, since Update only looks it up.
  if (who) LimbTargets::Of(who);
}

void JetPackIK::Update() {
  pd::GameObject* who = rider.get();
  auto* limbs = who ? who->GetComponent<LimbTargets>() : nullptr;
  if (!limbs) return;
  limbs->Set(Limb::LeftFoot, enableLeftFoot ? LeftFootIK.get() : nullptr);
  limbs->Set(Limb::RightFoot, enableRightFoot ? RightFootIK.get() : nullptr);
}

}  // namespace game
