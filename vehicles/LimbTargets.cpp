/*
 * Stores one target and weight per limb, indexed by the Limb value, so the array needs an entry
 * for each enumerator.
 */
#include "vehicles/LimbTargets.h"

#include "platform/core/GameObject.h"

namespace game {

void LimbTargets::Set(Limb limb, pd::GameObject* target, float weight) {
  Goal& g = goals_[static_cast<size_t>(limb)];
  g.target = pd::Ref<pd::GameObject>(target);
  // No target forces weight 0, whatever was passed; a weight of 1.5 is stored as 1.
  g.weight = target ? pd::Mathf::Clamp01(weight) : 0.f;
}

void LimbTargets::ClearHands() {
  Clear(Limb::LeftHand);
  Clear(Limb::RightHand);
}

void LimbTargets::ClearAll() {
  for (Goal& g : goals_) g = Goal{};
}

bool LimbTargets::Has(Limb limb) const {
  const Goal& g = goals_[static_cast<size_t>(limb)];
  return g.weight > 0.f && g.target.get();
}

// On false, `at` and `weight` are left untouched, so the caller must check the result first. The
// position is read on each call and follows a moving target.
bool LimbTargets::Get(Limb limb, pd::Vector3& at, float& weight) const {
  const Goal& g = goals_[static_cast<size_t>(limb)];
  pd::GameObject* t = g.target.get();
  if (!t || g.weight <= 0.f) return false;
  at = t->transform().position();
  weight = g.weight;
  return true;
}

LimbTargets* LimbTargets::Of(pd::GameObject* figure) {
  if (!figure) return nullptr;
  if (auto* l = figure->GetComponent<LimbTargets>()) return l;
  return figure->AddComponent<LimbTargets>();
}

}  // namespace game
